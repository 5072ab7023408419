/*
 * Checks how CFavoriteList reads and writes its XML file, keeps its modified flag, builds previews
 * and reorders or removes items. Loading tests write XML text into a temporary directory, hand the
 * path to Load and read the result back through the list's getters. Ordering tests fill the list
 * with one-byte items whose byte is their starting index, so the first bytes read back in sequence
 * show where each item went. Tests that ask whether an operation raises the modified flag clear it
 * with SetModified(false) after the setup, since a flag left over from the setup would hide the
 * answer.
 */
#include "favoritelist.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "platform/velxml.h"

namespace {

class FavoriteListTest : public ::testing::Test {
 protected:
  // One file name serves all cases of a test, so Truncate has to drop the text of the case before.
  // The QFile closes when the function returns, which flushes the bytes before the caller passes
  // the path to Load.
  QString Write(const std::string& xml) {
    const QString path = m_dir.filePath(QStringLiteral("f.vrkfav"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml.data(), static_cast<qint64>(xml.size()));
    return path;
  }
  // The byte is the loop index, so values stay distinct up to 256 items.
  static void Fill(CFavoriteList& list, int n) {
    for (int i = 0; i < n; ++i) {
      const BYTE b = static_cast<BYTE>(i);
      list.Add(&b, 1, 100);
    }
  }
  // Reads byte 0 without a check, so no item in the list may have empty data.
  static std::vector<int> Order(const CFavoriteList& list) {
    std::vector<int> order;
    for (int i = 0; i < list.GetCount(); ++i) order.push_back(list.Item(i).GetData()[0]);
    return order;
  }

  // gtest builds a new fixture for each test, so files left by one test are gone before the next.
  QTemporaryDir m_dir;
};

TEST_F(FavoriteListTest, LoadsDelaysAndAnyChildOfItems) {
  // The attribute 5 is too small to become the list's default, which stays 100, yet an item
  // without a Delay still takes the 5. An item's own 50000 is kept as it is. In the third case the
  // empty Item inherits 300, and an element with another name counts as an item too.
  const struct {
    const char* xml;
    DWORD defDelay;
    std::vector<DWORD> delays;
  } cases[] = {
      {"<Doc DefCmdDelay='5'><Items><Item><Data>01</Data></Item></Items></Doc>", 100, {5}},
      {"<Doc><Items><Item><Delay>50000</Delay><Data>01</Data></Item></Items></Doc>", 100, {50000}},
      {"<Doc DefCmdDelay='300'><Items><Item/><Other><Delay>20</Delay></Other></Items></Doc>", 300, {300, 20}},
      {"<Doc DefCmdDelay='20000'><Items/></Doc>", 100, {}},
  };
  for (const auto& c : cases) {
    CFavoriteList list;
    ASSERT_EQ(list.Load(Write(c.xml)), S_OK) << c.xml;
    EXPECT_EQ(list.GetDefaultDelay(), c.defDelay) << c.xml;
    ASSERT_EQ(list.GetCount(), static_cast<int>(c.delays.size())) << c.xml;
    for (int i = 0; i < list.GetCount(); ++i) EXPECT_EQ(list.Item(i).GetDelay(), c.delays[i]) << c.xml;
    EXPECT_FALSE(list.IsModified());
  }
}

// Each field of the file at its limit and one past it. Past the data's limit
// the bytes are cut, but the text must still be hex pairs throughout.
TEST_F(FavoriteListTest, EachFieldIsHeldToItsLimit) {
  // Byte i has the value i modulo 256, so the expected data can be recomputed from the index
  // alone. The tail adds a lone digit or non-hex letters after the whole pairs.
  const auto hex = [](size_t bytes, const char* tail = "") {
    std::string s;
    for (size_t i = 0; i < bytes; ++i) s += QByteArray(1, static_cast<char>(i)).toHex().toStdString();
    return s + tail;
  };
  const auto doc = [](const std::string& defDelay, const std::string& item) {
    return "<Doc DefCmdDelay='" + defDelay + "'><Items><Item>" + item + "</Item></Items></Doc>";
  };
  const size_t max = CFavoriteList::kMaxFileData;
  // A bad tail behind max + 1 bytes empties the data, although it lies beyond the cut, and the
  // item itself stays. 4294967296 is 2^32 and does not fit a DWORD: as the attribute it gives way
  // to 100, as an item's Delay to the attribute's 20. 2147483647 still fits a signed 32-bit int
  // and counts as checked; one more does not.
  const struct {
    std::string xml;
    DWORD defDelay, delay;
    bool checked;
    size_t bytes;
  } cases[] = {
      {doc("100", "<Data>" + hex(max) + "</Data>"), 100, 100, false, max},
      {doc("100", "<Data>" + hex(max + 1) + "</Data>"), 100, 100, false, max},
      {doc("100", "<Data>" + hex(max + 1, "0") + "</Data>"), 100, 100, false, 0},
      {doc("100", "<Data>" + hex(max + 1, "GG") + "</Data>"), 100, 100, false, 0},
      {doc("10", ""), 10, 10, false, 0},
      {doc("9", ""), 100, 9, false, 0},
      {doc("10000", ""), 10000, 10000, false, 0},
      {doc("10001", ""), 100, 10001, false, 0},
      {doc("4294967296", ""), 100, 100, false, 0},
      {doc("20", "<Delay>4294967295</Delay>"), 20, 4294967295u, false, 0},
      {doc("20", "<Delay>4294967296</Delay>"), 20, 20, false, 0},
      {doc("20", "<Checked>2147483647</Checked>"), 20, 20, true, 0},
      {doc("20", "<Checked>2147483648</Checked>"), 20, 20, false, 0},
  };
  for (const auto& c : cases) {
    // The data cases run to thousands of digits or more if the limit is large, so failures print
    // just the start.
    const std::string what = c.xml.substr(0, 80);
    CFavoriteList list;
    ASSERT_EQ(list.Load(Write(c.xml)), S_OK) << what;
    EXPECT_EQ(list.GetDefaultDelay(), c.defDelay) << what;
    ASSERT_EQ(list.GetCount(), 1) << what;
    const CFavoriteItem& item = list.Item(0);
    EXPECT_EQ(item.GetDelay(), c.delay) << what;
    EXPECT_EQ(item.IsChecked(), c.checked) << what;
    ASSERT_EQ(item.GetData().size(), c.bytes) << what;
    for (size_t i = 0; i < c.bytes; ++i) ASSERT_EQ(item.GetData()[i], static_cast<BYTE>(i)) << what;
  }
}

TEST_F(FavoriteListTest, AFileWithoutDocOrItemsLeavesTheListAsItWas) {
  // The second text carries a valid DefCmdDelay of 20 but no Items. The default must still be
  // kDefaultDelay afterwards, so Load may not apply the attribute before it knows that the rest is
  // usable.
  const char* bad[] = {"<Root><Items/></Root>", "<Doc DefCmdDelay='20'/>", "<Doc><Items>", ""};
  for (const char* xml : bad) {
    CFavoriteList list;
    Fill(list, 2);
    list.SetModified(false);
    EXPECT_TRUE(FAILED(list.Load(Write(xml)))) << xml;
    EXPECT_EQ(list.GetCount(), 2) << xml;
    EXPECT_EQ(list.GetDefaultDelay(), CFavoriteList::kDefaultDelay);
    EXPECT_FALSE(list.IsModified()) << xml;
  }
  CFavoriteList list;
  EXPECT_TRUE(FAILED(list.Load(m_dir.filePath(QStringLiteral("missing.vrkfav")))));
}

TEST_F(FavoriteListTest, SavesAndLoadsBack) {
  const QString path = m_dir.filePath(QStringLiteral("out.vrkfav"));
  // An empty list still has to write an Items element, because Load fails on a Doc without one.
  CFavoriteList empty;
  ASSERT_EQ(empty.Save(path), S_OK);
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(path), S_OK);
  EXPECT_EQ(doc.Root().Name(), QStringLiteral("Doc"));
  EXPECT_EQ(doc.Root().Attribute(QStringLiteral("DefCmdDelay")), QStringLiteral("100"));
  ASSERT_TRUE(doc.Root().FindChild(QStringLiteral("Items")));
  EXPECT_FALSE(doc.Root().FindChild(QStringLiteral("Items")).FirstChild());

  CFavoriteList list;
  // Zero bytes inside, at the end and alone show that the length decides what is saved, not a
  // terminator.
  const BYTE a[] = {0xA5, 0x5A, 0x00, 0x03, 0x82, 0xFF, 0x00};
  const BYTE b[] = {0x00};
  list.Add(a, sizeof a, 250);
  list.Add(b, sizeof b, 10);
  list.Item(1).SetChecked(true);
  list.SetDefaultDelay(40);
  // Writes over the empty list's file, so the old content must be replaced.
  ASSERT_EQ(list.Save(path), S_OK);
  EXPECT_TRUE(list.IsModified());  // saving keeps the flag

  CFavoriteList back;
  ASSERT_EQ(back.Load(path), S_OK);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetDefaultDelay(), 40u);
  EXPECT_EQ(back.Item(0).GetData(), std::vector<BYTE>(a, a + sizeof a));
  EXPECT_EQ(back.Item(0).GetDelay(), 250u);
  EXPECT_FALSE(back.Item(0).IsChecked());
  EXPECT_EQ(back.Item(0).GetPreview(), QStringLiteral("A5 5A 00 03 82 FF 00"));
  EXPECT_EQ(back.Item(1).GetData(), std::vector<BYTE>(b, b + 1));
  EXPECT_TRUE(back.Item(1).IsChecked());
}

TEST_F(FavoriteListTest, TheSameBytesLeaveTheListUnmodified) {
  CFavoriteList list;
  const BYTE a[] = {1, 2, 3};
  list.Add(a, 3, 100);
  list.SetModified(false);
  // The result says whether the bytes were accepted, not whether they changed anything: equal
  // bytes give true and leave the flag alone, while a length of 0 is refused.
  EXPECT_TRUE(list.Item(0).SetData(a, 3));
  EXPECT_FALSE(list.IsModified());
  EXPECT_FALSE(list.Item(0).SetData(a, 0));
  EXPECT_FALSE(list.IsModified());
  EXPECT_TRUE(list.Item(0).SetData(a, 2));
  EXPECT_TRUE(list.IsModified());
}

TEST_F(FavoriteListTest, PreviewHoldsWholeBytesWithin64Characters) {
  CFavoriteList list;
  const std::vector<BYTE> many(40, 0xAB);
  list.Add(many.data(), 40, 100);
  // A byte takes two digits and a space, with no space after the last: 21 bytes make 62
  // characters, and 22 would make 65.
  EXPECT_EQ(list.Item(0).GetPreview().size(), 21 * 3 - 1);
}

TEST_F(FavoriteListTest, MovesAndRemovals) {
  // The target is a gap counted before the item is taken out, so moving 2 to 5 lands at 4. Gaps 2
  // and 3 both leave item 2 in place, and gap 6, the count, means the end. A source of 6 or a gap
  // of 7 is out of range and gives -1.
  const struct {
    int from, to, result;
    std::vector<int> order;
  } cases[] = {
      {2, 5, 4, {0, 1, 3, 4, 2, 5}},  {2, 3, 2, {0, 1, 2, 3, 4, 5}}, {2, 2, 2, {0, 1, 2, 3, 4, 5}},
      {4, 1, 1, {0, 4, 1, 2, 3, 5}},  {0, 6, 5, {1, 2, 3, 4, 5, 0}}, {6, 0, -1, {0, 1, 2, 3, 4, 5}},
      {0, 7, -1, {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    CFavoriteList list;
    Fill(list, 6);
    list.SetModified(false);
    EXPECT_EQ(list.Move(c.from, c.to), c.result) << c.from << "->" << c.to;
    EXPECT_EQ(Order(list), c.order) << c.from << "->" << c.to;
    EXPECT_EQ(list.IsModified(), c.result >= 0 && c.result != c.from);
  }
  CFavoriteList list;
  Fill(list, 5);
  EXPECT_EQ(list.MoveToTop(3), 0);
  EXPECT_EQ(Order(list), (std::vector<int>{3, 0, 1, 2, 4}));
  EXPECT_EQ(list.MoveToTop(5), -1);
  // Indexes now refer to the new order: 0 and 2 are the items with bytes 3 and 1.
  list.Item(0).SetChecked(true);
  list.Item(2).SetChecked(true);
  list.RemoveChecked();
  EXPECT_EQ(Order(list), (std::vector<int>{0, 2, 4}));
  list.Item(1).SetChecked(true);
  list.RemoveUnchecked();
  EXPECT_EQ(Order(list), (std::vector<int>{2}));
  list.Item(0).SetChecked(false);
  list.SetModified(false);
  list.RemoveChecked();  // nothing went
  EXPECT_FALSE(list.IsModified());
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_TRUE(list.IsModified());
}

}  // namespace
