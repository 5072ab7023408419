// The new-project dialog: the user picks a device model by series, names the
// project and chooses the folder that receives the project folder; the model's
// extension library, loaded for this only, creates the project. The folder is
// remembered ("MRUPath") whether the dialog ends with OK or Cancel.
#pragma once

#include "modelcore/core/objbase.h"
#include "modelcore/core/reporter.h"
#include "modelcore/project/devlib.h"
#include "uilib/wuxdlgbase.h"

class CWuxComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class CDlgProject : public CWuxDlgResize {
 public:
  explicit CDlgProject(QWidget* parent = nullptr);
  ~CDlgProject() override;

  // Each series the library names, once, in the order first named.
  void FillSeries();
  // The IDs of the models of exactly that series, in library order.
  void FillModels(const QString& series);
  // Makes the model of that ID the chosen one (4120 when the library has none).
  void SelectModel(const QString& id);
  // Button 5011: a chosen folder replaces the folder edit's text.
  void Browse();
  // OK: checks the entries and has the model's extension create the project;
  // FALSE after a message.
  BOOL CreateProject();

  IProjDev* GetModel() const { return m_model.get(); }
  // After OK: the created project file.
  const QString& GetProjectFile() const { return m_projectFile; }

  void accept() override;
  void reject() override;

 private:
  void OnModelChanged();
  void StoreFolder();

  CVelObjPtr<IProjDevLib> m_devLib;
  CVelObjPtr<IProjDev> m_model;
  CVelObjPtr<IProjReporter> m_reporter;
  QString m_projectFile;
  QLineEdit* m_name;
  QLineEdit* m_folder;
  CWuxComboBox* m_series;
  QListWidget* m_models;
  QPlainTextEdit* m_description;
};
