/*
 * Wraps three modal dialogs as plain yes/no functions: values go into the dialog's fields, exec()
 * blocks, and true means the user accepted. Results are copied out after acceptance only, so a
 * cancelled dialog leaves the caller's variables as they were.
 */
#include "calc/dialogs/abgas/fragen.h"

#include <QApplication>

#include "calc/dialogs/abgas/aufteilung.h"
#include "calc/dialogs/abgas/querschnittdialoge.h"
#include "calc/physics/components/schorn.h"

namespace zv::dlg {

bool FrageZusammenfuehren(int teil, int ort) {
  CDlgZusammRohr dlg(QApplication::activeWindow());
  dlg.Art = teil;
  dlg.Ort = ort;
  return dlg.exec() == QDialog::Accepted;
}

bool ZeigeTeilung(DokumentDialoge::Teilung& t) {
  CDlgSplittRohr dlg(nullptr);
  dlg.Art = t.Art;
  dlg.Schornstein = t.ImSchornstein;
  dlg.Vorher = t.ZetaA;
  dlg.Nachher = t.ZetaB;
  dlg.L1.Wert = t.LaengeA;
  dlg.L2.Wert = t.LaengeB;
  dlg.H1.Wert = t.HoeheA;
  dlg.H2.Wert = t.HoeheB;
  // The totals are taken from the two incoming parts, so 3 and 2 give a total length of 5 for the
  // dialog to divide.
  dlg.GesamtLaenge = t.LaengeA + t.LaengeB;
  dlg.GesamtHoehe = t.HoeheA + t.HoeheB;
  dlg.Form.Wert = static_cast<std::int16_t>(t.FormB);
  dlg.Durchmesser.Wert = t.DhB;
  dlg.Weite1.Wert = t.SeiteAB;
  dlg.Weite2.Wert = t.SeiteBB;
  if (dlg.exec() != QDialog::Accepted) return false;
  t.ZetaA = dlg.Vorher;
  t.ZetaB = dlg.Nachher;
  t.LaengeA = dlg.L1.Wert;
  t.LaengeB = dlg.L2.Wert;
  t.HoeheA = dlg.H1.Wert;
  t.HoeheB = dlg.H2.Wert;
  t.FormB = dlg.Form.Wert;
  t.DhB = dlg.Durchmesser.Wert;
  t.SeiteAB = dlg.Weite1.Wert;
  t.SeiteBB = dlg.Weite2.Wert;
  return true;
}

bool FrageStartquerschnitt(double flaeche, const CSchorn& letzter, double& dh, double& a, double& b) {
  CDlgOptiQuerschnitt dlg(QApplication::activeWindow());
  dlg.Form = letzter.QForm.Wert;
  // A negative system number is passed on as 0.
  dlg.System = std::max(0, letzter.GetSystemNr());
  dlg.Flaeche = flaeche;
  if (dlg.exec() != QDialog::Accepted) return false;
  // The chosen shape is not handed back; the caller receives just the dimensions.
  dh = dlg.Dh;
  a = dlg.Erste;
  b = dlg.Zweite;
  return true;
}

}  // namespace zv::dlg
