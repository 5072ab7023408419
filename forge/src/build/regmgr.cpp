/*
 * Turns the register library into the register table of the image. Check reports addresses and
 * user counts beyond the limits, and the build must stop on those errors before Emit, which
 * narrows the address to 16 bits. Emit makes one fixed-size record per typed register; text values
 * and user lists go into areas of their own, and the record keeps where they start. Pages must
 * have been emitted by then, since a user's control index is -1 until that happens.
 */
#include "build/regmgr.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <vector>

#include "build/builderext.h"
#include "build/mainpack.h"
#include "build/regowner.h"

namespace ProjBuild {

namespace {

constexpr UINT kMsgBadAddr = 2600;       // "寄存器地址(%lu)不是合法寄存器地址。"
constexpr UINT kMsgTooManyUsers = 2602;  // "寄存器的引用数（使用者）%lu超出上限%lu。"
constexpr UINT kMsgStrValue = 2606;      // "字符串型寄存器“%lu”的初始字符串转换失败：%s"
constexpr UINT kMaxAddr = 0xFFFE;
// The record stores its user count in one byte, hence 255.
constexpr UINT kMaxUsers = 255;

// Integers pass through their own unsigned type, so the upper bits are zero: an int8_t of -1
// becomes 0x000000FF, not 0xFFFFFFFF. A float keeps its bit pattern, 1.0f being 0x3F800000.
template <class T>
uint32_t Cell(T v) {
  if constexpr (std::is_same_v<T, float>)
    return std::bit_cast<uint32_t>(v);
  else
    return static_cast<std::make_unsigned_t<T>>(v);
}

template <class T>
void SetCells(PRJ_REG& r, T value, T min, T max) {
  r.value = Cell(value);
  r.min = Cell(min);
  r.max = Cell(max);
}

// The register's users as (page id, control index), each pair once, by page
// ascending and control index descending.
std::vector<PRJ_REG_USER> Users(IProjReg* reg) {
  std::vector<PRJ_REG_USER> users;
  const int owners = reg->GetOwnerCount();
  for (int i = 0; i < owners && users.size() < kMaxUsers; ++i) {
    CVelObjPtr<IProjRegOwner> owner;
    if (FAILED(reg->GetOwner(i, &owner)) || !owner) continue;
    // Owners of another kind, or without a user, have no place on a page to record and are
    // skipped.
    const auto* own = dynamic_cast<const CRegOwner*>(owner.get());
    const CRegUser* user = own ? own->GetUser() : nullptr;
    if (!user) continue;
    // A page id of 0..0xFFFE and a control index of at most 255, or -1 for a
    // user never emitted, which is a compiler fault.
    const PRJ_REG_USER pair{Narrow<uint16_t>(user->GetRegUserPageId()), Narrow<uint16_t>(user->GetRegUserCtrlIndex())};
    // Two owners that lead to the same control add one pair.
    if (std::none_of(users.begin(), users.end(),
                     [&](const PRJ_REG_USER& u) { return u.page == pair.page && u.ctrl == pair.ctrl; }))
      users.push_back(pair);
  }
  // Sorting makes the bytes independent of the order the owners are held in: (1,3), (2,0), (1,7)
  // ends as (1,7), (1,3), (2,0).
  std::sort(users.begin(), users.end(), [](const PRJ_REG_USER& a, const PRJ_REG_USER& b) {
    return a.page != b.page ? a.page < b.page : a.ctrl > b.ctrl;
  });
  return users;
}

}  // namespace

void CRegMgr::Check() {
  IProjRegLib* lib = GetInterface();
  if (!lib) BuildFailInternal();
  for (int i = 0, n = lib->GetCount(); i < n; ++i) {
    CVelObjPtr<IProjReg> reg;
    if (FAILED(lib->GetRegAt(i, &reg)) || !reg) BuildFailInternal();
    // A negative address turns into a huge unsigned one here, so the single upper limit below
    // catches it as well.
    const UINT addr = static_cast<UINT>(reg->GetAddr());
    if (addr > kMaxAddr) BuildReport(kLevelError, kMsgBadAddr, addr);
    // Owners are counted before Users drops repeats, so a register that passes cannot lose a user
    // to the cap there.
    const int owners = reg->GetOwnerCount();
    if (owners > static_cast<int>(kMaxUsers))
      BuildReport(kLevelError, kMsgTooManyUsers, static_cast<UINT>(owners), kMaxUsers);
  }
}

void CRegMgr::Emit(CMainPack& pack) {
  IProjRegLib* lib = GetInterface();
  if (!lib) BuildFailInternal();
  for (int i = 0, n = lib->GetCount(); i < n; ++i) {
    CVelObjPtr<IProjReg> reg;
    if (FAILED(lib->GetRegAt(i, &reg)) || !reg) BuildFailInternal();
    EmitReg(pack, reg.get());
  }
}

void CRegMgr::EmitReg(CMainPack& pack, IProjReg* reg) {
  if (!reg) BuildFailInternal();
  PRJ_REG r{};
  const UINT addr = static_cast<UINT>(reg->GetAddr());
  r.addr = Narrow<uint16_t>(addr);  // 0..0xFFFE by Check
  uint8_t code = 0;
  switch (reg->GetType()) {
    case PROJ_REG_S8:
      code = PRJ_REG_TYPE_S8;
      SetCells(r, reg->GetValueS8(), reg->GetMinS8(), reg->GetMaxS8());
      break;
    case PROJ_REG_U8:
      code = PRJ_REG_TYPE_U8;
      SetCells(r, reg->GetValueU8(), reg->GetMinU8(), reg->GetMaxU8());
      break;
    case PROJ_REG_S16:
      code = PRJ_REG_TYPE_S16;
      SetCells(r, reg->GetValueS16(), reg->GetMinS16(), reg->GetMaxS16());
      break;
    case PROJ_REG_U16:
      code = PRJ_REG_TYPE_U16;
      SetCells(r, reg->GetValueU16(), reg->GetMinU16(), reg->GetMaxU16());
      break;
    case PROJ_REG_S32:
      code = PRJ_REG_TYPE_S32;
      SetCells(r, reg->GetValueS32(), reg->GetMinS32(), reg->GetMaxS32());
      break;
    case PROJ_REG_U32:
      code = PRJ_REG_TYPE_U32;
      SetCells(r, reg->GetValueU32(), reg->GetMinU32(), reg->GetMaxU32());
      break;
    case PROJ_REG_R32:
      code = PRJ_REG_TYPE_R32;
      SetCells(r, reg->GetValueR32(), reg->GetMinR32(), reg->GetMaxR32());
      break;
    case PROJ_REG_STR: {
      code = PRJ_REG_TYPE_STR;
      const UINT m = reg->GetMaxStrLength();
      // The length is capped at the largest int because a bigger one would turn negative in the
      // cast; r.max still gets the full m. A negative result means the text could not be
      // converted.
      const int at =
          pack.AddStrValue(reg->GetCodePage(), reg->GetValueStr(), static_cast<int>(std::min<UINT>(m, 0x7FFFFFFF)));
      if (at < 0) BuildFailFormat(kMsgStrValue, addr, g_build.format ? g_build.format->GetString() : QString());
      r.value = static_cast<uint32_t>(at);
      r.max = m;
      break;
    }
    // Returning before anything is added keeps the table free of empty records.
    default: return;  // untyped and byte-string registers have no record
  }
  r.flags = code | kPrjRegAlways;
  if (reg->GetWritable()) r.flags |= kPrjRegWritable;
  if (reg->GetNotify()) r.flags |= kPrjRegNotify;

  const std::vector<PRJ_REG_USER> users = Users(reg);
  r.userCount = Narrow<uint8_t>(users.size());  // Users keeps at most 255
  r.users = users.empty() ? kPrjNone32
                          : pack.Shared(CMainPack::kUserListArea)
                                .AddAligned(users.data(), static_cast<UINT>(users.size() * sizeof(PRJ_REG_USER)));
  // Added last, once the positions of the text and the user list are known.
  pack.Plain(CMainPack::kRegArea).Add(&r, sizeof r);
}

}  // namespace ProjBuild
