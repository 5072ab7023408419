// The designer's settings: every value it keeps under "V3.1\Panelwright", with
// its key and default written once here.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

class CAppSettings {
 public:
  // The designer's own key under "V3.1" (its application title).
  static const QString kAppKey;
  // The layout version this designer writes; any other stored text drops the layout.
  static const QString kVersion;

  // A section of the designer's key ("Settings", "ProjectMRU", "Dialogs\RegMgr").
  static std::unique_ptr<QSettings> Open(const QString& section);

  static QString GetVer();  // empty when absent
  static void SetVer(const QString& ver);
  static QString GetLastProject();  // empty when absent
  static void SetLastProject(const QString& path);
  static int GetLastPage();  // -1 when absent
  static void SetLastPage(int id);
  static int GetShowTextBorder();  // 1 when absent
  static void SetShowTextBorder(int value);
  static int GetShowRegAddress();  // 1 when absent
  static void SetShowRegAddress(int value);
  // The stored window placement and the layout of bars and panes
  // ("Workspace"); empty when absent.
  static QByteArray GetWorkspaceGeometry();
  static void SetWorkspaceGeometry(const QByteArray& geometry);
  static QByteArray GetWorkspaceState();
  static void SetWorkspaceState(const QByteArray& state);
  // Drops the stored window layout, bars and panes ("Workspace").
  static void DeleteWorkspace();
  static bool HasWorkspace();
};
