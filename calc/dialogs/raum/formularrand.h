// CDlgFormularRand ("Seitenränder"): the page offsets of one report form,
// left and top in cm (0 to 2 cm), so that a printer's paper feed can be
// matched. The form file keeps them in mm on its page line; nothing else of
// the form changes, and a failed write leaves the file as it was.
#pragma once

#include <string>

#include "kwxlib/core/werte.h"
#include "kwxlib/ui/kwxdialog.h"

class CParsedEdit;

namespace zv::dlg {

class CDlgFormularRand : public CKWXDialog {
 public:
  enum : int { IDC_OBEN = 1039, IDC_LINKS = 1040 };
  static constexpr double kRandMax = 2.0;  // cm
  CDlgFormularRand(QWidget* eltern, std::string formular);

  void OnInitDialog() override;
  // Writes the offsets into the form; an offset above 2 cm keeps the
  // dialog open with a message.
  void DialogSchliessen() override;

  CWDouble Oben, Links;  // cm
  const std::string& Formular() const { return m_Formular; }

 private:
  std::string m_Formular;
  CParsedEdit* m_Oben;
  CParsedEdit* m_Links;
};

}  // namespace zv::dlg
