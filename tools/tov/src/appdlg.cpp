/*
 * Builds the conversion window in code and connects its buttons. Paths enter the two read-only
 * fields through SetSource or the choosers, and the fields are the only place they are kept. The
 * output button passes both texts unchanged to ConvertCommand, which checks them and reports
 * through the held reporter. Controls are named by their numeric ids, or IDOK and IDCANCEL, so
 * that they can be found by name.
 */
#include "appdlg.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "modelcore/core/reporter.h"
#include "tovconvert.h"

namespace {

QPushButton* NewButton(const QString& name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press the
  // focused one; this way it goes to the button set as default.
  button->setAutoDefault(false);
  return button;
}

QLineEdit* NewPathEdit(int id) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::number(id));
  edit->setReadOnly(true);
  edit->setMinimumWidth(360);
  return edit;
}

QString RunFileDialog(QWidget* parent, const QString& current, const QString& suffix, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  // Opening demands a file that exists, while saving must also accept a new name.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  dialog.setNameFilter(QStringLiteral("(*.%1)").arg(suffix));
  if (!current.isEmpty()) dialog.selectFile(current);
  // Cancelling and accepting without a file both give an empty text, which the callers take as no
  // choice.
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                 : QString();
}

}  // namespace

CAppDlgChoosers CAppDlgChoosers::Standard() {
  return {[](QWidget* parent, const QString& current) {
            return RunFileDialog(parent, current, QStringLiteral("vrkbin"), QFileDialog::AcceptOpen);
          },
          [](QWidget* parent, const QString& current) {
            // The save dialog asks before an existing file is chosen.
            return RunFileDialog(parent, current, QStringLiteral("vrktov"), QFileDialog::AcceptSave);
          }};
}

QString TovPathFor(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Only a dot in the file name counts, so dotted folders stay whole. For "/a/img.vrkbin" the cut
  // is 13 - 10 + 3 = 6, which leaves "/a/img"; without a dot the whole path is kept.
  const qsizetype cut = dot < 0 ? path.size() : path.size() - name.size() + dot;
  return path.left(cut) + QStringLiteral(".vrktov");
}

CAppDlg::CAppDlg(QWidget* parent, IProjReporter* reporter, CAppDlgChoosers choosers)
    : QDialog(parent), m_reporter(reporter), m_choosers(std::move(choosers)) {
  setObjectName(QStringLiteral("CAppDlg"));
  setWindowTitle(QStringLiteral("Panelwright 量产工具"));
  m_source = NewPathEdit(kSourceEdit);
  m_output = NewPathEdit(kOutputEdit);
  QPushButton* browseSource = NewButton(QString::number(kSourceBrowse), QStringLiteral("浏览(&B)..."));
  QPushButton* browseOutput = NewButton(QString::number(kOutputBrowse), QStringLiteral("浏览(&R)..."));
  auto* progress = new QProgressBar;
  progress->setObjectName(QString::number(kProgress));
  progress->setRange(0, 100);
  progress->hide();
  QPushButton* convert = NewButton(QStringLiteral("IDOK"), QStringLiteral("输出"));
  convert->setDefault(true);
  QPushButton* close = NewButton(QStringLiteral("IDCANCEL"), QStringLiteral("关闭"));

  auto* grid = new QGridLayout;
  // Each path takes two grid rows, the label above the field and its button, so the second call
  // starts at row 2.
  const auto addRow = [grid](int row, const QString& label, QLineEdit* edit, QPushButton* browse) {
    auto* text = new QLabel(label);
    text->setBuddy(browse);  // the read-only field itself takes no input
    grid->addWidget(text, row, 0, 1, 2);
    grid->addWidget(edit, row + 1, 0);
    grid->addWidget(browse, row + 1, 1);
  };
  addRow(0, QStringLiteral("已编译工程文件(&S)："), m_source, browseSource);
  addRow(2, QStringLiteral("输出文件(&D)："), m_output, browseOutput);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(convert);
  buttons->addWidget(close);
  // Installing the layout on the dialog makes it the parent of the widgets placed inside, so they
  // are deleted with it.
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addWidget(progress);
  column->addStretch();
  column->addLayout(buttons);

  connect(browseSource, &QPushButton::clicked, this, &CAppDlg::BrowseSource);
  connect(browseOutput, &QPushButton::clicked, this, &CAppDlg::BrowseOutput);
  connect(convert, &QPushButton::clicked, this, &CAppDlg::Convert);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces the output path even if one is set, unlike BrowseSource.
void CAppDlg::SetSource(const QString& path) {
  m_source->setText(path);
  m_output->setText(TovPathFor(path));
}

void CAppDlg::BrowseSource() {
  const QString path = m_choosers.chooseSource(this, m_source->text());
  if (path.isEmpty()) return;
  m_source->setText(path);
  // An output path already there, chosen or derived from an earlier source, survives a new source.
  if (m_output->text().isEmpty()) m_output->setText(TovPathFor(path));
}

void CAppDlg::BrowseOutput() {
  const QString path = m_choosers.chooseOutput(this, m_output->text());
  if (!path.isEmpty()) m_output->setText(path);
}

void CAppDlg::Convert() { ConvertCommand(m_source->text(), m_output->text(), m_reporter.get()); }
