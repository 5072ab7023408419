// The project file (".vrkprj"): its root element with the target model and the
// format version, and the project settings. The groups of pages, keyboards,
// menus, registers and user images are written and read by their owners under
// the root element that this object keeps.
#pragma once

#include <QString>
#include <vector>

#include "platform/velxml.h"
#include "platform/wintypes.h"

class CProjPersist {
 public:
  enum EError {
    eOK = 0,
    eCreateSettings = 1,  // Save: "Settings" could not be created
    eNotProject = 2,      // Load: no "Project" element or no "Settings" in it
  };

  static constexpr LONG kDefaultJpegMinLength = 614401;

  CProjPersist();
  CProjPersist(const CProjPersist&) = default;
  CProjPersist& operator=(const CProjPersist&) = default;
  ~CProjPersist() = default;

  // Appends "Project" as the document element and writes the attributes and the
  // settings. A document that already has an element at its top raises the
  // invalid-argument exception.
  EError Save(CVelXmlDoc& doc);
  EError Load(const CVelXmlDoc& doc);

  // The "Project" element of the last Save or Load (null before either, and
  // after a Load that found none).
  const CVelXmlNode& GetRoot() const { return m_root; }
  CVelXmlNode& GetRoot() { return m_root; }

  const std::vector<LONG>& GetJpegQualities() const { return m_jpegQualities; }

  static QString TagProject() { return QStringLiteral("Project"); }
  static QString TagDevice() { return QStringLiteral("Target"); }
  static QString TagVerMajor() { return QStringLiteral("VerMajor"); }
  static QString TagVerMinor() { return QStringLiteral("VerMinor"); }
  static QString TagSettings() { return QStringLiteral("Settings"); }
  static QString TagRotation() { return QStringLiteral("Rotation"); }
  static QString TagName() { return QStringLiteral("Name"); }
  static QString TagStartupPage() { return QStringLiteral("StartupPage"); }
  static QString TagJpegQuality() { return QStringLiteral("JpegQuality"); }
  static QString TagJpegMinLength() { return QStringLiteral("JpegMinLength"); }
  static QString TagGrid() { return QStringLiteral("Grid"); }
  static QString TagGridColor() { return QStringLiteral("Color"); }
  static QString TagGridWidth() { return QStringLiteral("Width"); }
  static QString TagGridHeight() { return QStringLiteral("Height"); }
  static QString TagGroupPages() { return QStringLiteral("Pages"); }
  static QString TagItemOfPages() { return QStringLiteral("Page"); }
  static QString TagGroupKeyboards() { return QStringLiteral("Keyboards"); }
  static QString TagItemOfKeyboards() { return QStringLiteral("Keyboard"); }
  static QString TagGroupMenus() { return QStringLiteral("Menus"); }
  static QString TagItemOfMenus() { return QStringLiteral("Menu"); }
  static QString TagGroupUserImages() { return QStringLiteral("Images"); }
  static QString TagItemOfUserImages() { return QStringLiteral("Image"); }
  static QString TagGroupRegs() { return QStringLiteral("Regs"); }
  static QString TagItemOfRegs() { return QStringLiteral("Reg"); }

  UINT m_nVerMajor = 3;
  UINT m_nVerMinor = 1;
  LONG m_nRotation = 0;  // 0, 90, 180 or 270
  LONG m_nStartupPage = -1;
  LONG m_nJpegQuality = 100;
  LONG m_nJpegMinLength = kDefaultJpegMinLength;
  DWORD m_crGrid = 0xFF808080;
  LONG m_nGridWidth = 4;
  LONG m_nGridHeight = 4;
  QString m_strTarget;
  QString m_strName;

 private:
  std::vector<LONG> m_jpegQualities;  // the allowed qualities, a fixed property
  CVelXmlNode m_root;
};
