/*
 * Keeps a folder's files indexed by the digest of their content, so that an imported picture
 * already there is reused and not copied. OpenFolder must come first: it fills the index from the
 * stored file or, failing that, by hashing the pictures it finds. Import looks a source up by
 * digest; when that finds nothing, it takes the file in place or copies it under a free name and
 * adds it. Changes that the stored index lacks set m_changed, without which SaveIndex writes
 * nothing.
 */
#include "filemgr.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "pathresolve.h"
#include "platform/velxml.h"
#include "platform/winerror.h"

namespace {

constexpr qsizetype kChunk = 4096;
constexpr int kMaxAttempts = 127;
constexpr qsizetype kMaxNamePart = 256;   // longer name parts are not renamed
constexpr qsizetype kMaxNameBytes = 255;  // the longest file name the system stores
const QString kIndexFile = QStringLiteral("files.xml");

constexpr const char* kPictureExtensions[] = {".BMP", ".DIB", ".RLE", ".JPG", ".JPEG", ".JPE", ".JFIF",
                                              ".GIF", ".EMF", ".WMF", ".TIF", ".TIFF", ".PNG", ".ICO"};

bool IsPictureName(const QString& name) {
  for (const char* ext : kPictureExtensions) {
    if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) return true;
  }
  return false;
}

// The hash that names the tenth attempt: h = h * 31 + c over the UTF-16 units, 16 bits.
QString NameHash(const QString& name) {
  uint32_t h = 0;
  // Masking at each step gives the same low 16 bits as masking at the end. AB gives 65 * 31 + 66 =
  // 2081, written 821.
  for (QChar c : name) h = (h * 31 + c.unicode()) & 0xFFFFu;
  return QString::number(h, 16).toUpper();
}

// Attempts 1 to 9 give the digit, 10 the hash, and later ones the hash with a count: with hash
// 821, attempt 11 gives 821_1 and 127 gives 821_117.
QString AttemptSuffix(int attempt, const QString& hash) {
  if (attempt <= 9) return QString::number(attempt);
  if (attempt == 10) return hash;
  return hash + QLatin1Char('_') + QString::number(attempt - 10);
}

}  // namespace

size_t CImageFileMgr::CFileSigHash::operator()(const CFileSig& sig) const {
  uint32_t sum = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t word = 0;
    // Copies the word out because the byte array need not be aligned for it. The byte order is the
    // machine's, which does not matter as the sum is never stored.
    std::memcpy(&word, sig.bytes.data() + 4 * i, sizeof word);
    sum += word;
  }
  return sum;
}

std::optional<CImageFileMgr::CFileSig> CImageFileMgr::Digest(const QString& path) {
  if (!imgpath::IsRegularFile(path)) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QCryptographicHash md5(QCryptographicHash::Md5);
  QByteArray chunk(kChunk, Qt::Uninitialized);
  for (;;) {
    const qint64 n = file.read(chunk.data(), kChunk);
    // A read error must not pass for the end of the file, or the digest would cover just the part
    // read.
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    md5.addData(QByteArrayView(chunk.constData(), n));
  }
  const QByteArray result = md5.result();
  CFileSig sig;
  std::memcpy(sig.bytes.data(), result.constData(), sig.bytes.size());
  return sig;
}

BOOL CImageFileMgr::OpenFolder(const QString& folder) {
  QString f = folder.trimmed();
  while (f.size() > 1 && (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\')))) f.chop(1);
  if (f.isEmpty()) return FALSE;
  m_folder = f;
  const QString indexFile = imgpath::Resolve(m_folder, imgpath::Join(m_folder, kIndexFile));
  // Records that fail their own checks do not make ReadIndexFile fail, so a readable index is
  // never followed by a scan.
  if (!imgpath::IsRegularFile(indexFile) || !ReadIndexFile(indexFile)) ScanFolder();
  return TRUE;
}

bool CImageFileMgr::ReadIndexFile(const QString& path) {
  CVelXmlDoc doc;
  if (FAILED(doc.Load(path))) return false;
  const CVelXmlNode files = doc.AsNode().FindChild(QStringLiteral("Files"));
  if (files.IsNull()) return false;
  for (CVelXmlNode rec = files.FirstChild(); !rec.IsNull(); rec = rec.NextSibling()) {
    if (rec.Kind() != XML_NODE_ELEMENT) continue;
    QString src;
    QByteArray hash;
    rec.ReadStr(QStringLiteral("Src"), src);
    rec.ReadBinary(QStringLiteral("Hash"), hash, 17);  // one past a digest: a longer one is refused below
    const QString real =
        imgpath::StaysInside(src) ? imgpath::Resolve(m_folder, imgpath::Join(m_folder, src)) : QString();
    if (hash.size() != 16 || !imgpath::IsRegularFile(real)) {
      m_changed = true;  // dropped at the next save
      continue;
    }
    CFileSig sig;
    std::memcpy(sig.bytes.data(), hash.constData(), sig.bytes.size());
    // When two records share a digest, the later one wins.
    m_index[sig] = real;
  }
  return true;
}

void CImageFileMgr::ScanFolder() {
  const QFileInfoList entries =
      QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& fi : entries) {
    if (!IsPictureName(fi.fileName())) continue;
    const QString path = imgpath::Join(m_folder, fi.fileName());
    const std::optional<CFileSig> sig = Digest(path);
    if (!sig) continue;
    // Files are taken in name order, so among equal contents the last name stays indexed.
    m_index[*sig] = path;
    m_changed = true;
  }
}

HRESULT CImageFileMgr::SaveIndex() {
  if (!m_changed) return S_OK;
  if (m_folder.isEmpty()) return E_FAIL;
  CVelXmlDoc doc;
  CVelXmlNode root = CVelXmlNode::NewElement(QStringLiteral("Files"));
  HRESULT hr = doc.SetRoot(root);
  if (FAILED(hr)) return hr;
  for (const auto& [sig, path] : m_index) {
    CVelXmlNode rec = root.AppendElement(QStringLiteral("File"));
    // Only the name is stored; ReadIndexFile joins it to the folder again, so the index still
    // holds after the folder moves.
    rec.WriteStr(QStringLiteral("Src"), imgpath::FileName(path));
    rec.WriteBinary(QStringLiteral("Hash"), QByteArray(reinterpret_cast<const char*>(sig.bytes.data()),
                                                       static_cast<qsizetype>(sig.bytes.size())));
  }
  QString target = imgpath::Resolve(m_folder, imgpath::Join(m_folder, kIndexFile));
  if (target.isEmpty()) target = imgpath::Join(m_folder, kIndexFile);
  hr = doc.Save(target);
  if (SUCCEEDED(hr)) m_changed = false;
  return hr;
}

QString CImageFileMgr::CopyInto(const QString& source, const QString& name) const {
  if (name.toUtf8().size() > kMaxNameBytes) return {};
  // QFile::copy refuses an existing target by itself; this also refuses a name that differs in
  // case alone.
  if (!imgpath::MatchEntry(m_folder, name).isEmpty()) return {};
  const QString dest = imgpath::Join(m_folder, name);
  return QFile::copy(source, dest) ? dest : QString();
}

QString CImageFileMgr::Import(const QString& source) {
  if (source.isEmpty() || m_folder.isEmpty()) return {};
  const std::optional<CFileSig> sig = Digest(source);
  if (!sig) return {};

  // A digest read from "files.xml" may be stale: reuse a file only while its
  // content still matches.
  if (auto it = m_index.find(*sig); it != m_index.end()) {
    if (Digest(it->second) == sig) return it->second;
    m_index.erase(it);
    m_changed = true;
  }

  const QString fileName = QFileInfo(source).fileName();
  QString dest;
  const QString existing = imgpath::Resolve(m_folder, imgpath::Join(m_folder, fileName));
  // A source already in the folder is indexed where it lies; copying would store it twice.
  if (!existing.isEmpty() && imgpath::SameFile(existing, source)) {
    dest = existing;
  } else {
    dest = CopyInto(source, fileName);
  }
  if (dest.isEmpty()) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString namePart = dot < 0 ? fileName : fileName.left(dot);
    const QString ext = dot < 0 ? QString() : fileName.mid(dot);
    if (namePart.size() > kMaxNamePart) return {};
    const QString hash = NameHash(fileName);
    // photo.jpg is tried as photo1.jpg to photo9.jpg, then with the hash. Suffixes never get
    // shorter from one attempt to the next, so a candidate that is too long ends the search.
    for (int attempt = 1; attempt <= kMaxAttempts && dest.isEmpty(); ++attempt) {
      const QString candidate = namePart + AttemptSuffix(attempt, hash) + ext;
      if (candidate.toUtf8().size() > kMaxNameBytes) return {};
      dest = CopyInto(source, candidate);
    }
    if (dest.isEmpty()) return {};
  }
  m_index[*sig] = dest;
  m_changed = true;
  return dest;
}
