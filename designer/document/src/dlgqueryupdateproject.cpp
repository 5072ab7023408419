/*
 * Asks what to do with a project written by an older program version: back up and upgrade, upgrade
 * without a backup, or cancel. The constructor builds the whole dialog, and the answer is nothing
 * but its result code, so a caller tells the choices apart by that code alone.
 */
#include "document/dlgqueryupdateproject.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDlgQueryUpdateProject::CDlgQueryUpdateProject(QWidget* parent) : CWuxDlgBase(parent) {
  setObjectName(QStringLiteral("169"));
  setWindowTitle(QStringLiteral("打开工程"));
  auto* text = new QLabel(QStringLiteral("这个工程由旧版本的上位机软件建立，需要升级转换成新版本才能继续打开。\n\n"
                                         "升级后旧版本软件将不能正确打开该工程。\n\n我们强烈建议你先备份工程。"),
                          this);
  // Plain text keeps the line breaks as written and stops Qt from guessing at rich text.
  text->setTextFormat(Qt::PlainText);
  auto* backup = new QPushButton(QStringLiteral("备份并升级工程"), this);
  backup->setObjectName(QStringLiteral("1649"));
  auto* upgrade = new QPushButton(QStringLiteral("升级工程但不备份"), this);
  upgrade->setObjectName(QStringLiteral("1648"));
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("IDCANCEL"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(backup);
  buttons->addWidget(upgrade);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(buttons);

  // No default button: Enter answers nothing, Esc cancels.
  for (QPushButton* button : {backup, upgrade, cancel}) button->setAutoDefault(false);

  // Each upgrade button ends the dialog with its own code; cancel takes the same reject() path as
  // Esc.
  connect(backup, &QPushButton::clicked, this, [this] { done(kBackupAndUpgrade); });
  connect(upgrade, &QPushButton::clicked, this, [this] { done(kUpgradeOnly); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}
