// The managers' tests: the document's application data with an open project
// of the 800 x 480 model (its sixteen system registers at 0xFF00..0xFF0F),
// settings in a temporary folder, message boxes answered as the test says, a
// provider that keeps what the find log was given, and a driver for the next
// modal dialog.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTimer>
#include <functional>

#include "docfixture.h"
#include "document/shellservices.h"
#include "grab.h"
#include "modelcore/interfaces/reglib.h"
#include "qstringprint.h"

class CFindLogShell : public IShellServices {
 public:
  int RunRegisterDialog(CRegRef&) override { return IDCANCEL; }
  void ShowFindLog(const QString& text) override {
    m_text = text;
    ++m_shown;
  }
  QString m_text;
  int m_shown = 0;
};

class ManagersTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    ASSERT_TRUE(m_settings.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    SetMsgBoxPresenter([this](const QString& text, UINT style) {
      m_messages.emplace_back(text, style);
      return (style & MB_TYPEMASK) == MB_YESNO ? m_yesNo : m_answer;
    });
    SetShellServices(&m_shell);
  }

  void TearDown() override {
    SetShellServices(nullptr);
    DocTest::TearDown();
  }

  // Opens a project named `name` with nothing but the system registers.
  void OpenProject(const QString& name = QStringLiteral("regs")) {
    ASSERT_TRUE(Project().Load(WriteProject(name, QStringLiteral("Target=\"VRK070T\""))));
    m_lib = Project().GetRegLib();
    ASSERT_NE(m_lib, nullptr);
  }

  // Adds a U16 register (initial, 0, 65535) or one typed by `type`.
  IProjReg* AddReg(UINT addr, UINT initial = 0, const std::function<HRESULT(IProjReg*)>& type = {}) {
    CVelObjPtr<IProjReg> reg;
    if (FAILED(m_lib->CreateReg(&reg)) || FAILED(reg->SetAddr(addr))) return nullptr;
    if (FAILED(type ? type(reg.get()) : reg->SetTypeU16(initial, 0, 65535))) return nullptr;
    return SUCCEEDED(m_lib->AddReg(reg.get())) ? reg.get() : nullptr;
  }

  IProjReg* RegAt(UINT addr) {
    CVelObjPtr<IProjReg> reg;
    return SUCCEEDED(m_lib->GetRegByAddr(addr, &reg)) ? reg.get() : nullptr;
  }

  QString LastMessage() const { return m_messages.empty() ? QString() : m_messages.back().first; }
  QString Message(UINT id) const { return LoadStr(id); }

  // Runs `act` on the next modal dialog once it is open.
  static void WhenModal(std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      timer->stop();
      timer->deleteLater();
      act(dialog);
    });
    timer->start();
  }

  template <class T>
  static T* Find(QWidget& parent, int id) {
    return parent.findChild<T*>(QString::number(id));
  }

  QTemporaryDir m_settings;
  CFindLogShell m_shell;
  IProjRegLib* m_lib = nullptr;
  int m_answer = IDOK;
  int m_yesNo = IDYES;
};
