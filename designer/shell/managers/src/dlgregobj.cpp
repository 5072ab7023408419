/*
 * Edits the properties of an existing register or creates a new one, depending on whether the
 * reference passed in already holds a register. FillTypes lists the types to choose from,
 * selecting one brings up the matching value pane through OnTypeSelected and ShowPane, and
 * m_pShown remembers that pane. OK then goes to ApplyToReg or CreateNewReg, both of which take
 * value and limits from the shown pane. If either fails, the dialog stays open for correction.
 */
#include "shellmanagers/dlgregobj.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "document/regtypes.h"
#include "managerutil.h"
#include "platform/dlgbuttons.h"
#include "shellbase/designerstrings.h"
#include "shellmanagers/dlgregpane.h"
#include "uilib/wuxlistctrl.h"

namespace {

// The system range is refused for new registers. It ends one below 0xFFFF, which CreateNewReg
// rejects separately.
constexpr UINT kFirstSystemAddr = 0xFF00;
constexpr UINT kLastSystemAddr = 0xFFFE;
constexpr int kMaxAddressText = 31;
constexpr int kMaxName = 47;
constexpr int kMaxComment = 127;
constexpr UINT kNumericTypes = 0x7F;

}  // namespace

CDlgRegObj::CDlgRegObj(CRegRef& ref, QWidget* parent) : CWuxDlgResize(parent) {
  setObjectName(QStringLiteral("307"));
  setWindowTitle(QStringLiteral("寄存器属性"));
  SetProfileSectionPath(QStringLiteral("Dialogs\\RegObj"));
  // The dialog works on its own reference, so whoever opens it must fetch a newly created register
  // from there.
  m_ref.Set(ref.GetAllowedTypes(), ref.GetReg(), ref.GetOwner());
  BuildControls();
  // The type list has to be filled before InitExisting, which selects its first row.
  FillTypes();
  if (m_ref.GetReg()) {
    InitExisting();
  } else {
    InitNew();
  }
  resize(640, 420);
}

CDlgRegObj::~CDlgRegObj() = default;

void CDlgRegObj::BuildControls() {
  m_types = new QStandardItemModel(0, 3, this);
  m_typeList = Named(new CWuxListCtrl(this), 5080);
  m_typeList->setModel(m_types);
  m_typeList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_address = Named(new QLineEdit(this), 5084);
  m_suggest = Named(new QPushButton(QStringLiteral("帮我选择一个地址"), this), 5085);
  m_suggest->setAutoDefault(false);
  m_name = Named(new QLineEdit(this), 5081);
  m_comment = Named(new QLineEdit(this), 5090);
  m_writable = Named(new QCheckBox(QStringLiteral("寄存器可写"), this), 5087);
  m_notify = Named(new QCheckBox(QStringLiteral("数值改变时自动向主机报告"), this), 5086);
  m_placeholder = Named(new QWidget(this), 5088);
  m_paneStack = new QStackedLayout(m_placeholder);
  m_paneStack->addWidget(new QWidget(m_placeholder));  // shown while no type is chosen

  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(m_address, 1);
  addressRow->addWidget(m_suggest);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("地址："), addressRow);
  form->addRow(QStringLiteral("名称："), m_name);
  form->addRow(QStringLiteral("备注："), m_comment);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_typeList, 1);
  layout->addLayout(form);
  layout->addWidget(m_writable);
  layout->addWidget(m_notify);
  layout->addWidget(m_placeholder);
  layout->addLayout(CreateOkCancelRow(this));

  connect(m_suggest, &QPushButton::clicked, this, &CDlgRegObj::SuggestAddress);
  // Connected after setModel, since that call is what gives the list its final selection model.
  connect(m_typeList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CDlgRegObj::OnTypeSelected);
}

void CDlgRegObj::FillTypes() {
  m_types->setHorizontalHeaderLabels(
      {LoadStr(kStrRegTypeColType), LoadStr(kStrRegTypeColType + 1), LoadStr(kStrRegTypeColType + 2)});
  // An existing register allows its own type only, which leaves a single row; a new one offers
  // each type in the reference's mask.
  const UINT allowed = m_ref.GetReg() ? m_ref.GetReg()->GetType() : m_ref.GetAllowedTypes();
  const RegTypeInfo* rows = nullptr;
  const int count = GetRegTypeTable(&rows);
  for (int i = 0; i < count; ++i) {
    if ((rows[i].type & allowed) == 0) continue;
    QList<QStandardItem*> items{new QStandardItem(LoadStr(rows[i].nameId)), new QStandardItem(LoadStr(rows[i].descId)),
                                new QStandardItem(LoadStr(rows[i].rangeId))};
    // The first item of the row carries the type's bit, which OnTypeSelected reads back. Row
    // numbers would not do, because filtered types are missing from the list.
    items.front()->setData(rows[i].type);
    m_types->appendRow(items);
  }
  m_typeList->SetHeader(std::vector<CWuxListCtrl::Column>{{15 * 8, {}}, {30 * 8, {}}, {-1, {}}});
}

void CDlgRegObj::InitNew() {
  m_writable->setChecked(true);
  m_notify->setChecked(true);
  IProjRegLib* lib = ProjectRegs();
  const int free = lib ? lib->FindFreeAddr(0, kLastUserAddr, -1) : -1;
  m_address->setText(QString::number(static_cast<UINT>(free)));
}

void CDlgRegObj::InitExisting() {
  IProjReg* reg = m_ref.GetReg();
  if (!PaneForType(reg->GetType())) return;  // a type without a pane shows nothing more
  m_typeList->setEnabled(false);
  m_address->setEnabled(false);
  m_suggest->setEnabled(false);
  // Selecting the row fires OnTypeSelected, which shows the pane and sets m_pShown for the last
  // step of this method.
  m_typeList->SelectItem(0);  // the register's own type is the only row
  m_address->setText(QString::number(static_cast<UINT>(reg->GetAddr())));
  // The register's edit mask decides field by field what can be changed. ApplyToReg tests the same
  // bits, so a disabled field is not written back.
  const UINT mask = reg->GetEditMask();
  m_name->setEnabled(mask & PROJ_REG_EDIT_NAME);
  m_name->setMaxLength(kMaxName);
  m_name->setText(reg->GetName());
  m_comment->setEnabled(mask & PROJ_REG_EDIT_COMMENT);
  m_comment->setMaxLength(kMaxComment);
  m_comment->setText(reg->GetComment());
  m_writable->setEnabled(mask & PROJ_REG_EDIT_WRITABLE);
  m_writable->setChecked(reg->GetWritable());
  m_notify->setEnabled(mask & PROJ_REG_EDIT_NOTIFY);
  m_notify->setChecked(reg->GetNotify());
  if (m_pShown) m_pShown->ShowReg(m_ref);
}

// All numeric types share one pane and strings have another. Each is built on first use and then
// kept in its slot; a type that fits neither gives null. SetType runs on every call, so the shared
// pane follows a change from one numeric type to another.
CDlgRegPane* CDlgRegObj::PaneForType(UINT type) {
  CDlgRegPane** slot = (type & kNumericTypes) ? &m_pNum : type == PROJ_REG_STR ? &m_pStr : nullptr;
  if (!slot) return nullptr;
  if (!*slot) {
    if (slot == &m_pNum) {
      *slot = new CDlgRegNum(m_placeholder);
    } else {
      *slot = new CDlgRegStr(m_placeholder);
    }
    m_paneStack->addWidget(*slot);
  }
  (*slot)->SetType(type);
  return *slot;
}

void CDlgRegObj::ShowPane(UINT type) {
  CDlgRegPane* pane = PaneForType(type);
  // Changing between two numeric types ends here: the pane is the same, and PaneForType has
  // already given it the new type.
  if (pane == m_pShown) return;
  // Index 0 is the blank widget that BuildControls put into the stack first.
  m_paneStack->setCurrentIndex(pane ? m_paneStack->indexOf(pane) : 0);
  m_pShown = pane;
}

void CDlgRegObj::OnTypeSelected() {
  const QModelIndexList rows = m_typeList->selectionModel()->selectedRows();
  // When the selection is cleared, the pane shown last stays in place.
  if (rows.isEmpty()) return;
  ShowPane(m_types->item(rows.front().row())->data().toUInt());
}

void CDlgRegObj::SuggestAddress() {
  IProjRegLib* lib = ProjectRegs();
  const int free = lib ? lib->FindFreeAddr(0, kLastUserAddr, -1) : -1;
  if (free < 0) {
    Report(MB_ICONWARNING, kStrNoFreeRegAddr);
    return;
  }
  m_address->setText(QString::number(free));
}

BOOL CDlgRegObj::ApplyToReg() {
  IProjReg* reg = m_ref.GetReg();
  const UINT mask = reg->GetEditMask();
  // The pane goes first because its input can be refused. If it is, name, comment and flags are
  // still untouched.
  if ((mask & PROJ_REG_EDIT_TYPE) && !m_pShown->ApplyTo(m_parser, m_ref)) return FALSE;
  if (mask & PROJ_REG_EDIT_NAME) reg->SetName(m_name->text().left(kMaxName));
  if (mask & PROJ_REG_EDIT_COMMENT) reg->SetComment(m_comment->text().left(kMaxComment));
  if (mask & PROJ_REG_EDIT_WRITABLE) reg->SetWritable(m_writable->isChecked());
  if (mask & PROJ_REG_EDIT_NOTIFY) reg->SetNotify(m_notify->isChecked());
  return TRUE;
}

// Checks the address first, then creates the register, fills it and adds it to the library last.
// Both failures after creation clear m_ref again, because accept uses it to tell a new register
// from an existing one; a retry would otherwise edit a register that the library never received.
BOOL CDlgRegObj::CreateNewReg() {
  IProjRegLib* lib = ProjectRegs();
  uint16_t address = 0;
  // Parsing to 16 bits leaves 0..65535, and the top value 0xFFFF is refused here as well.
  if (!m_parser.ParseUInt16(m_address->text().left(kMaxAddressText), address) || address == 0xFFFF) {
    Report(MB_ICONERROR, kStrBadRegAddr, 0u, kLastUserAddr);
    return FALSE;
  }
  // Refuses 65280 to 65534, the range of the system registers.
  if (address >= kFirstSystemAddr && address <= kLastSystemAddr) {
    Report(MB_ICONERROR, kStrRegAddrSystem, kFirstSystemAddr, kLastSystemAddr);
    return FALSE;
  }
  if (!lib || lib->IsAddrUsed(address)) {
    Report(MB_ICONERROR, kStrRegAddrUsed, static_cast<UINT>(address));
    return FALSE;
  }
  if (!m_ref.CreateReg()) {
    Report(MB_ICONERROR, kStrAddRegFailed);
    return FALSE;
  }
  // A separate pointer to the register, because m_ref may be cleared or set anew below.
  const CVelObjPtr<IProjReg> reg(m_ref.GetReg());
  // Sets the bits that InitExisting and ApplyToReg test later, so that a register made here can be
  // edited in full.
  reg->SetEditMask(PROJ_REG_EDIT_ALL);
  if (!m_pShown->ApplyTo(m_parser, m_ref)) {
    m_ref.Clear();
    return FALSE;
  }
  reg->SetAddr(address);
  // Unmarked means a user register, which the manager lets the user delete, clone and readdress.
  reg->SetMarked(FALSE);
  reg->SetReadable(TRUE);
  reg->SetWritable(m_writable->isChecked());
  reg->SetNotify(m_notify->isChecked());
  reg->SetName(m_name->text().left(kMaxName));
  reg->SetComment(m_comment->text().left(kMaxComment));
  if (FAILED(lib->AddReg(reg.get()))) {
    m_ref.Clear();
    Report(MB_ICONERROR, kStrAddRegFailed);
    return FALSE;
  }
  // The owner is held here before Set replaces the contents of m_ref, from which it was taken.
  const CVelObjPtr<IProjRegOwner> owner(m_ref.GetOwner());
  m_ref.Set(m_ref.GetAllowedTypes(), reg.get(), owner.get());
  return TRUE;
}

void CDlgRegObj::accept() {
  // Both paths below use m_pShown without testing it, so a type with a pane must have been chosen
  // first.
  if (!m_pShown) {
    Report(MB_ICONERROR, kStrChooseRegType);
    return;
  }
  if (!(m_ref.GetReg() ? ApplyToReg() : CreateNewReg())) return;
  CWuxDlgResize::accept();
}
