// CDlg: chipquery's window. Its static text 1001 fills it and shows the module's
// version and model, or why they cannot be read; every change of the machine's
// USB devices asks again, a burst of changes once.
#pragma once

#include <QDialog>
#include <atomic>
#include <memory>

#include "devwatch.h"

class QLabel;

class CDlg final : public QDialog {
 public:
  static constexpr int kText = 1001;

  // Queries at once and then after every change the watch reports.
  explicit CDlg(QWidget* parent, std::unique_ptr<IUsbDeviceWatch> watch = CreateUsbDeviceWatch());
  ~CDlg() override;

  // Any thread: one query follows on the window's thread, however many changes
  // arrive before it runs.
  void OnDeviceChange();

 private:
  void Query();

  QLabel* m_text;
  std::atomic<bool> m_pending{false};
  std::unique_ptr<IUsbDeviceWatch> m_watch;
};
