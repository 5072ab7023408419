/*
 * Collects a device model, a project name and a folder, and has the model's extension library
 * create the project from them. Choosing a series fills the model list, and choosing a model there
 * looks it up in the device library and keeps it in m_model, which CreateProject uses rather than
 * the list's selection. OK closes the dialog only when the creation succeeded, and the path of the
 * created file is then ready for the caller.
 */
#include "shellmanagers/dlgproject.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "managerutil.h"
#include "modelcore/core/projplugins.h"
#include "modelcore/interfaces/modelext.h"
#include "platform/dlgbuttons.h"
#include "platform/exceptions.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/appsettings.h"
#include "shellbase/designerstrings.h"
#include "uilib/wuxcombobox.h"
#include "uilib/wuxfolderbrowser.h"

namespace {

const QString kSection = QStringLiteral("Dialogs\\NewProject");
const QString kMruPath = QStringLiteral("MRUPath");

}  // namespace

CDlgProject::CDlgProject(QWidget* parent)
    : CWuxDlgResize(parent),
      m_name(Named(new QLineEdit, 5012)),
      m_folder(Named(new QLineEdit, 5010)),
      m_series(Named(new CWuxComboBox, 1708)),
      m_models(Named(new QListWidget, 5013)),
      m_description(Named(new QPlainTextEdit, 5014)) {
  setObjectName(QStringLiteral("301"));
  setWindowTitle(QStringLiteral("新建工程"));
  SetProfileSectionPath(kSection);
  // Without application data the device library stays null, and both lists are simply empty.
  if (CAppData* data = theApp.m_pAppData) {
    m_reporter = data->m_reporter;
    m_devLib = data->m_devLib;
  }
  m_description->setReadOnly(true);
  auto* browse = Named(new QPushButton(QStringLiteral("浏览(&B)...")), 5011);
  browse->setAutoDefault(false);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(m_folder, 1);
  folderRow->addWidget(browse);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("工程名称(&N)："), m_name);
  auto* folderLabel = new QLabel(QStringLiteral("工程位置(&P)："));
  // A form row that holds a layout gets no buddy by itself, so the label's Alt+P shortcut has to
  // be tied to the folder edit by hand.
  folderLabel->setBuddy(m_folder);
  form->addRow(folderLabel, folderRow);
  form->addRow(QStringLiteral("系列(&S)："), m_series);
  auto* models = new QHBoxLayout;
  models->addWidget(m_models, 1);
  models->addWidget(m_description, 2);
  // The controls were made without a parent; adding their layouts to the dialog's layout makes the
  // dialog their owner.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(models, 1);
  layout->addLayout(CreateOkCancelRow(this));

  FillSeries();
  // The combo box's activated signal reports only choices made by the user, not the index set in
  // FillSeries, so the first series' models are filled in by a direct call.
  FillModels(m_series->currentText());
  m_folder->setText(CAppSettings::Open(kSection)->value(kMruPath).toString());
  resize(560, 380);

  connect(browse, &QPushButton::clicked, this, &CDlgProject::Browse);
  connect(m_series, &QComboBox::activated, this, [this] { FillModels(m_series->currentText()); });
  connect(m_models, &QListWidget::itemSelectionChanged, this, &CDlgProject::OnModelChanged);
}

CDlgProject::~CDlgProject() = default;

void CDlgProject::FillSeries() {
  m_series->clear();
  const int count = m_devLib ? m_devLib->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    const QString series = m_devLib->GetSeries(i);
    // Models of the series A, B, A give the entries A and B. Upper and lower case count as
    // different, in line with the exact comparison in FillModels.
    if (!series.isEmpty() && m_series->findText(series, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
      m_series->addItem(series);
  }
  if (m_series->count() > 0) m_series->setCurrentIndex(0);
}

void CDlgProject::FillModels(const QString& series) {
  m_models->clear();
  const int count = m_devLib ? m_devLib->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    // The item's text is the bare ID, because OnModelChanged reads it back to look up the model.
    if (m_devLib->GetSeries(i) == series) m_models->addItem(m_devLib->GetID(i));
  }
}

void CDlgProject::SelectModel(const QString& id) {
  // Choosing the current model again needs no new lookup and leaves its description in place.
  if (m_model && m_model->IsID(id)) return;
  CVelObjPtr<IProjDev> model;
  // The lookup goes into a local pointer, so after a failure the model chosen before and its
  // description remain.
  if (!m_devLib || FAILED(m_devLib->FindByID(id, &model)) || !model) {
    Report(MB_ICONERROR, kStrChooseModel, id);
    return;
  }
  m_model = model;
  m_description->setPlainText(m_model->GetDescription());
}

void CDlgProject::OnModelChanged() {
  const QList<QListWidgetItem*> selected = m_models->selectedItems();
  // An empty selection changes nothing; the model chosen before stays in force.
  if (selected.isEmpty()) return;
  const QString id = selected.front()->text();
  SelectModel(id);
  const QString name = m_name->text();
  // The ID is proposed as project name only while the edit is empty or holds an ID of the listed
  // models. With A1 and A2 listed, the name A1 becomes A2 when A2 is chosen, but a typed name such
  // as Pump stays.
  if (name.isEmpty() || !m_models->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
    m_name->setText(id);
}

void CDlgProject::Browse() {
  QString folder = m_folder->text();
  // The folder is both the starting value and the result; if the user backs out, the edit keeps
  // its text.
  if (CWuxFolderBrowser::BrowseForFolder(this, QString(), folder)) m_folder->setText(folder);
}

BOOL CDlgProject::CreateProject() {
  if (!m_model) {
    Report(MB_ICONERROR, kStrChooseModel, QString());
    return FALSE;
  }
  // Surrounding blanks are dropped, so a name of blanks only is refused as empty.
  const QString name = m_name->text().trimmed();
  if (name.isEmpty()) {
    Report(MB_ICONERROR, kStrEnterProjectName);
    return FALSE;
  }
  const QString folder = m_folder->text().trimmed();
  if (folder.isEmpty()) {
    Report(MB_ICONERROR, kStrEnterProjectFolder);
    return FALSE;
  }
  CAppData* data = theApp.m_pAppData;
  // Loaded for this creation only; the holder releases the library object and
  // unloads the file after the service is gone.
  CProjModelExtLib holder;
  // Declared after the holder, because locals are destroyed in reverse order: the service is
  // released while its library is still loaded, on every way out of this function.
  CVelObjPtr<IObjBase> service;
  try {
    // The conditions run from left to right, each relying on the one before: the path needs the
    // application data, and QueryLib needs the loaded library. All of these failures share one
    // message.
    if (!data || !data->m_sysPath ||
        FAILED(holder.Load<PFN_CreateModelExtLibObject>(data->m_sysPath->Combine(m_model->GetModelExt()),
                                                        "CreateModelExtLibObject")) ||
        FAILED(holder->QueryLib(&IID_IProjCreator, &service)) || !service) {
      Report(MB_ICONERROR, kStrLoadCreatorFailed);
      return FALSE;
    }
    PRJ_CREATE_PARAMS params;
    params.parent = this;
    params.model = m_model.get();
    params.folder = folder;
    params.name = name;
    // The service reports its own failures.
    if (FAILED(static_cast<IProjCreator*>(service.get())->CreateProject(&params, m_reporter.get()))) return FALSE;
    // Taken over only after success, so a failed attempt does not change the stored path.
    m_projectFile = params.projectFile;
    return TRUE;
  } catch (const CException& e) {
    // An exception from loading or creating ends here as a message and FALSE, which keeps the
    // dialog open.
    if (m_reporter) m_reporter->ReportE(MB_ICONERROR, &e);
    return FALSE;
  }
}

void CDlgProject::StoreFolder() { CAppSettings::Open(kSection)->setValue(kMruPath, m_folder->text()); }

void CDlgProject::accept() {
  // After a failure the dialog stays open with its entries, so the user can correct them; the
  // folder is not stored at this point.
  if (!CreateProject()) return;
  StoreFolder();
  CWuxDlgResize::accept();
}

void CDlgProject::reject() {
  // Stored before the base class closes the dialog, so a folder entered before cancelling is
  // offered next time.
  StoreFolder();
  CWuxDlgResize::reject();
}
