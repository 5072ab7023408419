// portwatch's main dialog: the port and its settings, the command tree with the
// page of the chosen kind, the current command with its send button, the
// favourites and the traffic log along the bottom.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <array>
#include <functional>

#include "commlink.h"
#include "favoritelist.h"
#include "logmgr.h"
#include "pwsettings.h"
#include "uilib/wuxdlgbase.h"

class CCmdList;
class CFavoritesWnd;
class CLogWnd;
class CPageBase;
class CPageContainer;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// What the dialog takes from the system; tests pass their own.
struct CAppDlgHooks {
  std::function<QStringList()> enumPorts;  // the serial ports found
  std::function<QDateTime()> now;          // the local time
};

class CAppDlg : public CWuxDlgResize {
 public:
  static constexpr int kPages = 8;

  explicit CAppDlg(CAppDlgHooks hooks = {});
  ~CAppDlg() override;

  CCommLink& Link() { return m_link; }
  CLogWnd* LogWindow() const { return m_log; }
  CFavoriteList& Favorites() { return m_favList; }
  CFavoritesWnd* FavoritesWindow() const { return m_favourites; }
  bool IsHexAddress() const;
  // The cue shown in every address field for the current address base.
  const QString& AddressCue() const { return m_addressCue; }
  QDateTime Now() const { return m_hooks.now(); }

  bool IsCurrentPage(const CPageBase* page) const { return page && page == m_current; }
  CPageBase* CurrentPage() const { return m_current; }
  // Shows page 0..7 in the container (created on its first showing).
  void ShowPage(int index);
  // Port state, buttons and the command display, after any change of them.
  void RefreshControls();

  // Escape and the close box: settings written, the link closed.
  void reject() override;
  // Enter does nothing.
  void accept() override {}

 private:
  void BuildControls();
  QLayout* BuildPortRow();
  QLayout* BuildFrameRow();
  void FillLists();
  // Selects the entry of exactly that name, else makes the name the text.
  void SelectPort(const QString& name);
  void ApplySettings(const CPwSettings& s);
  CPwSettings CollectSettings() const;
  void Connect();
  CPageBase* MakePage(int index);
  void RebuildCurrent();

  void OnOpenClose();
  void OnScan();
  void OnHeaderChanged(const QString& text);
  void OnHexMode();
  void OnSend();
  void OnFavourite();
  // Reads the favourites; a file that is there but cannot be read is told,
  // naming it, so that the user can keep a copy before a change of the list
  // is saved at exit.
  void LoadFavorites();
  void SaveFavorites();

  CAppDlgHooks m_hooks;
  CLogMgr m_logMgr;
  CFavoriteList m_favList;
  CCommLink m_link;
  QString m_addressCue;
  std::array<CPageBase*, kPages> m_pages{};
  CPageBase* m_current = nullptr;

  QComboBox* m_baud = nullptr;
  QComboBox* m_port = nullptr;
  QPushButton* m_open = nullptr;
  QPushButton* m_scan = nullptr;
  QLineEdit* m_header = nullptr;
  QCheckBox* m_crc = nullptr;
  QCheckBox* m_littleEndian = nullptr;
  QLineEdit* m_command = nullptr;
  CCmdList* m_tree = nullptr;
  QCheckBox* m_hexAddress = nullptr;
  QPushButton* m_favourite = nullptr;
  QPushButton* m_send = nullptr;
  CFavoritesWnd* m_favourites = nullptr;
  CPageContainer* m_container = nullptr;
  CLogWnd* m_log = nullptr;
};
