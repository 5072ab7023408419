// portwatch's favourite commands: byte strings, each with the delay that follows
// it in a cyclic send and a check mark, kept in order, and their ".vrkfav" file.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/wintypes.h"

class CFavoriteList;

// One favourite command. Every change marks its list modified.
class CFavoriteItem {
 public:
  // Characters of the hex preview shown in the list.
  static constexpr int kPreviewChars = 64;

  CFavoriteItem(CFavoriteList& owner, DWORD delay) : m_owner(&owner), m_delay(delay) {}

  const std::vector<BYTE>& GetData() const { return m_data; }
  DWORD GetDelay() const { return m_delay; }
  bool IsChecked() const { return m_checked; }
  const QString& GetPreview() const { return m_preview; }

  // FALSE for no bytes; the same bytes change nothing.
  BOOL SetData(const BYTE* bytes, int count);
  void SetDelay(DWORD delay);
  void SetChecked(bool checked);

 private:
  friend class CFavoriteList;
  CFavoriteList* m_owner;
  std::vector<BYTE> m_data;
  DWORD m_delay;
  bool m_checked = false;
  QString m_preview;
};

class CFavoriteList {
 public:
  static constexpr DWORD kDefaultDelay = 100;
  static constexpr DWORD kMinDelay = 10;
  static constexpr DWORD kMaxDelay = 10000;
  // The most bytes one favourite takes from a file.
  static constexpr int kMaxFileData = 16384;

  CFavoriteList() = default;
  CFavoriteList(const CFavoriteList&) = delete;
  CFavoriteList& operator=(const CFavoriteList&) = delete;

  // The view showing the list: told when the count changed (rows came or went)
  // and when items changed in place.
  void SetViewHooks(std::function<void()> countChanged, std::function<void()> itemsChanged);

  int GetCount() const { return static_cast<int>(m_items.size()); }
  CFavoriteItem& Item(int i) { return *m_items[static_cast<size_t>(i)]; }
  const CFavoriteItem& Item(int i) const { return *m_items[static_cast<size_t>(i)]; }
  int CountChecked() const;

  DWORD GetDefaultDelay() const { return m_defDelay; }
  // Outside kMinDelay..kMaxDelay the default becomes kDefaultDelay.
  void SetDefaultDelay(DWORD delay);

  bool IsModified() const { return m_modified; }
  void SetModified(bool modified = true) { m_modified = modified; }

  // Appends an unchecked favourite; FALSE for no bytes.
  BOOL Add(const BYTE* bytes, int count, DWORD delay);
  // Moves item `from` before the item now at `to` (0..count); its new index, or
  // -1 for an invalid pair. `to` of from or from + 1 leaves it where it is.
  int Move(int from, int to);
  int MoveToTop(int i);
  void Remove(int i);
  void RemoveChecked();
  void RemoveUnchecked();
  void RemoveAll();
  void CheckAll(bool checked);
  void InvertChecks();

  // Replaces the list with the file's favourites. A file that cannot be read or
  // lacks "Doc" or "Items" leaves the list as it was and gives the failure.
  HRESULT Load(const QString& path);
  // Writes the list (the modified flag stays as it is).
  HRESULT Save(const QString& path) const;

 private:
  friend class CFavoriteItem;
  void CountChanged();
  void ItemsChanged();
  void RemoveIf(const std::function<bool(const CFavoriteItem&)>& pred);

  std::vector<std::unique_ptr<CFavoriteItem>> m_items;
  DWORD m_defDelay = kDefaultDelay;
  bool m_modified = false;
  std::function<void()> m_countChanged;
  std::function<void()> m_itemsChanged;
};
