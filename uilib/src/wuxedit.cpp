/*
 * Writes and reads numbers in the C locale, so the decimal point is the same whatever the user's
 * language.
 */
#include "uilib/wuxedit.h"

#include <QLocale>

CWuxEdit::CWuxEdit(QWidget* parent) : QLineEdit(parent) {}

void CWuxEdit::SetFLOAT(double value, int digits) {
  QString text = QLocale::c().toString(value, 'f', digits);
  // Zeros are dropped only behind a point, or 100 would become 1. 2.500 turns into 2.5, and 3.00
  // into 3.
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  // -0.001 at two digits is written "-0.00" and would be left as "-0".
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  setText(text);
}

bool CWuxEdit::GetFLOAT(double* value) const {
  bool ok = false;
  const double v = QLocale::c().toDouble(text().trimmed(), &ok);
  // On failure the caller's variable keeps its value; a null pointer just tests the text.
  if (ok && value) *value = v;
  return ok;
}

void CWuxEdit::SetINT(long long value) { setText(QString::number(value)); }

bool CWuxEdit::GetINT(long long* value) const {
  bool ok = false;
  const long long v = text().trimmed().toLongLong(&ok);
  if (ok && value) *value = v;
  return ok;
}
