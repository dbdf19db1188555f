#include "calc/dialogs/raum/formularrand.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "calc/dialogs/raum/bausteine.h"
#include "kwxlib/core/einheit.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/report/form.h"
#include "platform/text/cformat.h"

namespace zv::dlg {

CDlgFormularRand::CDlgFormularRand(QWidget* eltern, std::string formular)
    : CKWXDialog(0, eltern, nullptr, KeinPrompt), m_Formular(std::move(formular)) {
  setWindowTitle(Q("Seitenränder"));
  Titel = "Seitenränder";
  Oben.SetBeschreibung(IDC_OBEN, 0, 0, 0, KWX_TYP_DEZIMAL, EINHEIT_CM, EINHEIT_CM, 0, 0, 200, 0.0, kRandMax);
  Links.SetBeschreibung(IDC_LINKS, 0, 0, 0, KWX_TYP_DEZIMAL, EINHEIT_CM, EINHEIT_CM, 0, 0, 200, 0.0, kRandMax);
  auto* raender = Gruppe(this, "Seitenränder", 1310);
  m_Oben = WertEdit(raender, IDC_OBEN);
  m_Links = WertEdit(raender, IDC_LINKS);
  auto* g = new QGridLayout(raender);
  g->addWidget(Text(raender, "&oben :"), 0, 0);
  g->addWidget(m_Oben, 0, 1);
  g->addWidget(Text(raender, "cm"), 0, 2);
  g->addWidget(Text(raender, "&links :"), 1, 0);
  g->addWidget(m_Links, 1, 1);
  g->addWidget(Text(raender, "cm"), 1, 2);
  auto* datei = Text(this, "", 1311);
  datei->setText(QString::fromStdString(m_Formular));
  datei->setWordWrap(true);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(ErzeugeKnopf(Q("&Weiter"), kwxui::IDOK));
  knoepfe->addWidget(ErzeugeKnopf(Q("Abbruch"), kwxui::IDCANCEL));
  auto* l = new QVBoxLayout(this);
  l->addWidget(raender);
  l->addWidget(datei);
  l->addLayout(knoepfe);
}

void CDlgFormularRand::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  Oben.Wert = Links.Wert = 0.0;
  if (auto f = zv::report::loadForm(m_Formular)) {
    Links.Wert = f->offsetX / 10.0;
    Oben.Wert = f->offsetY / 10.0;
  }
  m_Oben->SubclassWert(&Oben, this);
  m_Links->SubclassWert(&Links, this);
  WertAnmelden(&Oben);
  WertAnmelden(&Links);
  WerteAustauschen(false);
}

void CDlgFormularRand::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  for (CParsedEdit* e : {m_Links, m_Oben}) e->PruefeWert();
  if (Links.Wert > kRandMax || Oben.Wert > kRandMax || Links.Wert < 0.0 || Oben.Wert < 0.0) {
    kwx::messages().messageBox(zv::text::format("Rand:\t\t\tzwischen %01.2f .. %01.2f cm", 0.0, kRandMax), {},
                               kwx::Buttons::Ok, kwx::Icon::Warning);
    (Links.Wert > kRandMax || Links.Wert < 0.0 ? m_Links : m_Oben)->setFocus();
    return;
  }
  std::string fehler;
  if (!zv::report::setFormOffsets(m_Formular, Links.Wert * 10.0, Oben.Wert * 10.0, &fehler)) {
    // The form is not changed; the dialog stays open so that nothing seems
    // stored that is not.
    kwx::messages().messageBox("Fehler beim Schreiben der Seitenrandinformationen !\n" + fehler, {}, kwx::Buttons::Ok,
                               kwx::Icon::Error);
    return;
  }
  done(kwxui::IDOK);
}

}  // namespace zv::dlg
