// The library's ids: ranges, lookups, renumbering, enumeration, clones and the
// lifetime of images against their library.
#include "image_test_util.h"
#include "platform/velxml.h"

using namespace imgtest;

namespace {

// Makes image `id` of a record; the file need not exist.
HRESULT LoadAt(IProjImageLib* lib, int id, IProjImage** out, const QString& src = QStringLiteral("X.PNG")) {
  // Goes through LoadImage because AddImage fails until a folder is open. The tests here can thus
  // deal with ids without touching the disk.
  CVelXmlNode rec = CVelXmlNode::NewElement(QStringLiteral("Image"));
  rec.WriteInt(QStringLiteral("ID"), id);
  rec.WriteStr(QStringLiteral("Src"), src);
  return lib->LoadImage(rec, out);
}

// The caller has to keep the returned pointer: the library holds no reference of its own, so
// dropping it frees the id at once. If loading fails, the pointer is null.
CVelObjPtr<IProjImage> At(IProjImageLib* lib, int id) {
  CVelObjPtr<IProjImage> image;
  EXPECT_EQ(LoadAt(lib, id, &image), S_OK) << id;
  return image;
}

// Each test gets a new library with no folder opened and no id ranges registered.
class ImageLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
  void SetUp() override { ASSERT_EQ(Factory()(&m_lib), S_OK); }
  CVelObjPtr<IProjImageLib> m_lib;
};

TEST_F(ImageLibrary, FactoryAnswersNullOutWithInvalidArg) {
  EXPECT_EQ(Factory()(nullptr), E_INVALIDARG);
  EXPECT_EQ(m_lib->GetCount(), 0);
  EXPECT_EQ(m_lib->SaveFileIndex(), S_OK);  // no folder, nothing changed
}

TEST_F(ImageLibrary, IdRangesAndFreeIds) {
  // A range needs its first id below its last, so a range of one id is refused here, although
  // FindFreeId accepts 5 .. 5 below.
  EXPECT_FALSE(m_lib->AddIdRange(5, 5));
  EXPECT_FALSE(m_lib->AddIdRange(6, 5));
  // Fills all eight places with 0 .. 9, 10 .. 19 and so on up to 70 .. 79. The next call is
  // refused for its number, as 100 .. 200 overlaps none of them.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(m_lib->AddIdRange(i * 10, i * 10 + 9)) << i;
  EXPECT_FALSE(m_lib->AddIdRange(100, 200));  // a ninth range

  auto a = At(m_lib.get(), 0);
  auto b = At(m_lib.get(), 1);
  auto c = At(m_lib.get(), 65535);
  struct Case {
    int first, last, fallback, expected;
  } cases[] = {
      {0, 10, -1, 2}, {0, 1, -1, -1},         {0, 65536, -1, -1}, {-1, 10, 7, 7},
      {5, 5, -1, 5},  {65535, 65535, -3, -3}, {9, 3, -1, -1},     {65534, 65535, -1, 65534},
  };
  // Both bounds are inclusive and the lowest free id wins: with 0 and 1 in use, 0 .. 10 gives 2. A
  // full or reversed range gives the fallback, and so does a bound outside 0 .. 65535, even if
  // free ids lie between. The search is not tied to the registered ranges: 65534 is in none of
  // them.
  for (const Case& k : cases) {
    EXPECT_EQ(m_lib->FindFreeId(k.first, k.last, k.fallback), k.expected) << k.first << ".." << k.last;
  }
  EXPECT_TRUE(m_lib->IsIdUsed(65535));
  EXPECT_FALSE(m_lib->IsIdUsed(2));
  EXPECT_FALSE(m_lib->IsIdUsed(65536));
}

TEST_F(ImageLibrary, LoadedImageWithTakenIdMovesIntoItsRange) {
  auto a = At(m_lib.get(), 3);
  CVelObjPtr<IProjImage> b;
  EXPECT_EQ(LoadAt(m_lib.get(), 3, &b), kProjImageIdTaken);  // no range registered
  EXPECT_FALSE(b);

  // The range holding the wanted id counts, not the one registered first: 3 lies in 0 .. 8191, so
  // nothing from 8192 on is used.
  ASSERT_TRUE(m_lib->AddIdRange(8192, 28191));
  ASSERT_TRUE(m_lib->AddIdRange(0, 8191));
  auto zero = At(m_lib.get(), 0);
  ASSERT_EQ(LoadAt(m_lib.get(), 3, &b), S_OK);
  EXPECT_EQ(b->GetId(), 1);  // the lowest free id of 0 .. 8191

  ASSERT_TRUE(m_lib->AddIdRange(40000, 40001));
  auto f1 = At(m_lib.get(), 40000);
  auto f2 = At(m_lib.get(), 40001);
  CVelObjPtr<IProjImage> full;
  // Another range still has free ids, but the search does not leave the range of the wanted id.
  EXPECT_EQ(LoadAt(m_lib.get(), 40000, &full), kProjImageIdTaken);  // the range is full
  // The images 0, 1, 3, 40000 and 40001; the two refused loads added nothing.
  EXPECT_EQ(m_lib->GetCount(), 5);
}

TEST_F(ImageLibrary, GetImageAndReleaseFreesTheId) {
  CVelObjPtr<IProjImage> image;
  EXPECT_EQ(m_lib->GetImage(4, &image), kProjImageNotFound);
  EXPECT_EQ(m_lib->GetImage(65536, &image), E_INVALIDARG);
  EXPECT_EQ(m_lib->GetImage(4, nullptr), E_INVALIDARG);
  // A raw pointer, so that the reference count can be seen: one reference from the load and one
  // from GetImage make two, and Release returns 1. The library's own entry does not count.
  IProjImage* raw = nullptr;
  ASSERT_EQ(LoadAt(m_lib.get(), 4, &raw), S_OK);
  ASSERT_EQ(m_lib->GetImage(4, &image), S_OK);
  EXPECT_EQ(image.get(), raw);
  EXPECT_EQ(raw->Release(), 1);  // the looked-up reference keeps it
  EXPECT_TRUE(m_lib->IsIdUsed(4));
  // The last reference goes, and the image takes itself out of the library's table.
  image.Reset();
  EXPECT_FALSE(m_lib->IsIdUsed(4));
  EXPECT_EQ(m_lib->GetCount(), 0);
}

TEST_F(ImageLibrary, ChangeIdRules) {
  auto a = At(m_lib.get(), 1);
  auto b = At(m_lib.get(), 2);
  auto otherLib = NewLib();
  auto foreign = At(otherLib.get(), 7);

  // An image's own id does not count as taken.
  EXPECT_EQ(m_lib->ChangeId(a.get(), 1), S_OK);
  EXPECT_EQ(m_lib->ChangeId(a.get(), 2), kProjImageIdTaken);
  EXPECT_EQ(m_lib->ChangeId(nullptr, 3), E_INVALIDARG);
  EXPECT_EQ(m_lib->ChangeId(a.get(), 65536), E_INVALIDARG);
  // The id 8 is free here, but the image belongs to another library, which must not be changed
  // through this one.
  EXPECT_EQ(m_lib->ChangeId(foreign.get(), 8), E_INVALIDARG);
  EXPECT_EQ(m_lib->ChangeId(a.get(), 9), S_OK);
  EXPECT_EQ(a->GetId(), 9);
  EXPECT_FALSE(m_lib->IsIdUsed(1));
  // Works because the change to 9 above gave up id 1.
  EXPECT_EQ(b->SetId(1), S_OK);
  EXPECT_EQ(b->GetId(), 1);
  EXPECT_EQ(m_lib->GetCount(), 2);
  EXPECT_EQ(foreign->GetId(), 7);
}

// Entry k of the argument aims at first + k. An image moves if its target is valid and ends up
// free, so targets held by other moving images are allowed, as in the swap. In the staying case 7
// is occupied, so 6 cannot move, and therefore 5 cannot take 6 either. Entries without an image
// still use up a target: with first 10, the fourth entry goes to 13.
TEST_F(ImageLibrary, MoveIdsCases) {
  struct Case {
    const char* name;
    std::vector<int> listed;  // images made at these ids (and listed, with extras)
    std::vector<int> others;  // images not in the list
    std::vector<UINT> ids;    // the argument
    UINT first;
    std::vector<int> expected;  // final id of each listed image
  } cases[] = {
      {"collision keeps the old id", {10, 11}, {21}, {10, 11}, 20, {20, 11}},
      {"plain shift", {1, 2, 3}, {}, {1, 2, 3}, 100, {100, 101, 102}},
      {"overlapping shift", {5, 6, 7}, {}, {5, 6, 7}, 6, {6, 7, 8}},
      {"swap", {1, 2}, {}, {2, 1}, 1, {2, 1}},
      {"staying image keeps its slot from an earlier one", {5, 6}, {7}, {5, 6}, 6, {5, 6}},
      {"empty and out-of-range entries keep their targets", {3, 4}, {}, {3, 99, 70000, 4}, 10, {10, 13}},
      {"target above 65535", {1, 2}, {}, {1, 2}, 65535, {65535, 2}},
      {"a repeated id moves once", {8}, {}, {8, 8}, 30, {30}},
  };
  for (const Case& c : cases) {
    auto lib = NewLib();
    std::vector<CVelObjPtr<IProjImage>> listed, others;
    for (int id : c.listed) listed.push_back(At(lib.get(), id));
    for (int id : c.others) others.push_back(At(lib.get(), id));
    ASSERT_EQ(lib->MoveIds(c.ids.data(), static_cast<int>(c.ids.size()), c.first), S_OK) << c.name;
    for (size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(listed[i]->GetId(), c.expected[i]) << c.name << " #" << i;
      CVelObjPtr<IProjImage> there;
      // The id held by the image and the library's table are kept apart, so both are checked:
      // looking up the new id must return the same object.
      ASSERT_EQ(lib->GetImage(static_cast<UINT>(c.expected[i]), &there), S_OK) << c.name;
      EXPECT_EQ(there.get(), listed[i].get()) << c.name;
    }
    for (size_t i = 0; i < others.size(); ++i) EXPECT_EQ(others[i]->GetId(), c.others[i]) << c.name;
    EXPECT_EQ(lib->GetCount(), static_cast<int>(listed.size() + others.size())) << c.name;
  }
  const UINT ids[] = {1};
  EXPECT_EQ(m_lib->MoveIds(nullptr, 1, 0), E_INVALIDARG);
  EXPECT_EQ(m_lib->MoveIds(ids, 0, 0), E_INVALIDARG);
  EXPECT_EQ(m_lib->MoveIds(ids, 1, 65536), E_INVALIDARG);
}

TEST_F(ImageLibrary, EnumeratorWalksIdsInOrder) {
  CVelObjPtr<IProjImageEnum> e;
  ASSERT_EQ(m_lib->CreateEnum(&e), S_OK);
  EXPECT_EQ(m_lib->CreateEnum(nullptr), E_INVALIDARG);
  CVelObjPtr<IProjImage> image;
  // Run on the empty library on purpose: it puts the enumerator past the end before the images
  // exist.
  EXPECT_EQ(e->Next(&image), kProjImageNoMoreItems);
  EXPECT_EQ(e->Next(nullptr), E_INVALIDARG);

  // Created out of order, so the sorted result below cannot come from the order of creation.
  auto c = At(m_lib.get(), 65535);
  auto a = At(m_lib.get(), 0);
  auto b = At(m_lib.get(), 300);
  // The count follows the library as it is now, not as it was when the enumerator was made.
  EXPECT_EQ(e->GetCount(), 3);
  EXPECT_EQ(e->Next(&image), kProjImageNoMoreItems);  // the position stays past the end
  ASSERT_EQ(e->Reset(), S_OK);
  std::vector<int> seen;
  while (e->Next(&image) == S_OK) seen.push_back(image->GetId());
  EXPECT_EQ(seen, (std::vector<int>{0, 300, 65535}));
}

TEST_F(ImageLibrary, CloneCopiesTheLookUnderANewId) {
  auto a = At(m_lib.get(), 1);
  auto b = At(m_lib.get(), 2);
  a->SetChecked(FALSE);
  a->SetSize(10, 20);
  a->SetCropEnabled(TRUE);
  a->SetCropOrigin(3, 4);

  CVelObjPtr<IProjImage> copy;
  EXPECT_EQ(a->Clone(2, &copy), kProjImageIdTaken);
  EXPECT_FALSE(copy);
  // An id out of range gives E_OUTOFMEMORY here, unlike ChangeId and GetImage, which answer
  // E_INVALIDARG.
  EXPECT_EQ(a->Clone(65536, &copy), E_OUTOFMEMORY);
  EXPECT_EQ(a->Clone(3, nullptr), E_INVALIDARG);
  // The refused clones must not leave an entry behind.
  EXPECT_EQ(m_lib->GetCount(), 2);

  ASSERT_EQ(a->Clone(3, &copy), S_OK);
  EXPECT_EQ(copy->GetId(), 3);
  EXPECT_FALSE(copy->GetChecked());
  EXPECT_EQ(copy->GetSize(), (SIZE{10, 20}));
  EXPECT_TRUE(copy->GetCropEnabled());
  EXPECT_EQ(copy->GetCropOrigin(), (POINT{3, 4}));
  EXPECT_EQ(copy->GetFileName(), a->GetFileName());
  CVelObjPtr<IProjImageLib> lib;
  ASSERT_EQ(copy->GetLib(&lib), S_OK);
  EXPECT_EQ(lib.get(), m_lib.get());
  EXPECT_EQ(copy->GetLib(nullptr), E_INVALIDARG);
  EXPECT_EQ(m_lib->GetCount(), 3);
}

TEST_F(ImageLibrary, ImagesOutliveTheirLibraryDetached) {
  auto image = At(m_lib.get(), 5);
  CVelObjPtr<IProjImageEnum> e;
  ASSERT_EQ(m_lib->CreateEnum(&e), S_OK);
  // Neither the image nor the enumerator keeps the library alive. Both must notice that it is gone
  // and not use a dangling pointer.
  m_lib.Reset();  // the last reference: the library goes

  CVelObjPtr<IProjImageLib> lib;
  EXPECT_EQ(image->GetLib(&lib), E_FAIL);
  CVelObjPtr<IProjImage> copy;
  EXPECT_EQ(image->Clone(6, &copy), E_FAIL);
  // Calls that need the library fail from here on, while the image still answers from its own
  // data, such as the unchanged id 5.
  EXPECT_EQ(image->SetId(7), E_FAIL);
  EXPECT_EQ(image->GetId(), 5);
  EXPECT_EQ(image->GetFileName(), QStringLiteral("X.PNG"));
  EXPECT_EQ(image->GetImageSize(), (SIZE{-1, -1}));
  CVelObjPtr<IProjImage> next;
  // The answer is E_FAIL and not kProjImageNoMoreItems, so a caller can tell a lost library from
  // the end of the list.
  EXPECT_EQ(e->Next(&next), E_FAIL);
  EXPECT_EQ(e->GetCount(), 0);
}

}  // namespace
