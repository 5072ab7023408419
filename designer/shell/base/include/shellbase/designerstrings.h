// The designer's string table: user texts by number. Later parts of the
// designer add their entries to the same table.
#pragma once

#include "platform/strtable.h"

inline constexpr UINT kStrAllImageTypes = 1001;
inline constexpr UINT kStrInitFailed = 4000;    // "%s": the system text of the error
inline constexpr UINT kStrStartFailed = 4001;   // "%s": the system text of the error
inline constexpr UINT kStrReaderFailed = 4002;  // "%s": the system text of the error
inline constexpr UINT kStrInternalError = 4003;
inline constexpr UINT kStrBuildCancelled = 4004;
inline constexpr UINT kStrBuildStarting = 4005;
inline constexpr UINT kStrBuildEnded = 4006;
// Register types: names 1200.., descriptions 1210.., ranges 1220.. (table order
// of the register type table, not of the type codes).
inline constexpr UINT kStrRegTypeNameFirst = 1200;
inline constexpr UINT kStrRegTypeDescFirst = 1210;
inline constexpr UINT kStrRegTypeRangeFirst = 1220;
inline constexpr UINT kStrPropCaption = 1011;  // the property pane without a page
// Choices of the property pages' combo boxes.
inline constexpr UINT kStrChoiceYes = 1230;
inline constexpr UINT kStrChoiceNo = 1231;
inline constexpr UINT kStrHorizontal = 1232;
inline constexpr UINT kStrVertical = 1233;
inline constexpr UINT kStrBkTransparent = 1525;
inline constexpr UINT kStrBkColor = 1526;
inline constexpr UINT kStrBkImage = 1527;
// Widget kinds: the name of type code t is kStrDrawObjTypeFirst + t - 2.
inline constexpr UINT kStrDrawObjTypeFirst = 1300;
// Captions of the property pages' links.
inline constexpr UINT kStrLinkSet = 1500;
inline constexpr UINT kStrLinkClear = 1501;
inline constexpr UINT kStrYes = 1722;
inline constexpr UINT kStrNo = 1723;
// Opening a project (4104..4113 are the plug-in steps of modelcore's loader).
inline constexpr UINT kStrXmlComponentFailed = 4103;
inline constexpr UINT kStrBadPixelFormat = 4123;
inline constexpr UINT kStrModelNotInstalled = 4128;  // "%s": the model's id
inline constexpr UINT kStrLoadProjectFailed = 4129;  // "%s": the project file
inline constexpr UINT kStrNotProjectFile = 4131;
inline constexpr UINT kStrNewerVersion = 4132;  // "%u.%u": the file's version
inline constexpr UINT kStrNoSuchService = 4133;
inline constexpr UINT kStrBackupFailed = 4134;
inline constexpr UINT kStrUpdateProjectFailed = 4136;
// Pages, keyboards and menus: default names ("%d": the id within the list) and
// the errors of placing widgets.
inline constexpr UINT kStrPageName = 1050;
inline constexpr UINT kStrKeyboardName = 1062;
inline constexpr UINT kStrMenuName = 1070;
inline constexpr UINT kStrObjRegisterFailed = 4080;
// Saving a page as a picture ("%s": the file).
inline constexpr UINT kStrPagePictureSaved = 4077;
inline constexpr UINT kStrPagePictureFailed = 4078;
inline constexpr UINT kStrObjIdTableFull = 4082;
inline constexpr UINT kStrTooManyObjs = 4091;  // "%lu": the widget limit of a page
// Closing and saving ("%s": the project name, the project file).
inline constexpr UINT kStrQuerySaveProject = 4127;
inline constexpr UINT kStrSaveProjectFailed = 4130;
// Property pages and the project property dialog.
inline constexpr UINT kStrNameTooLong = 5000;  // "%d": the longest name
inline constexpr UINT kStrBadPageId = 5001;    // "%d-%d", "%d": the range and a free id
inline constexpr UINT kStrBadPageName = 5002;
inline constexpr UINT kStrBadKeyboardName = 5003;
inline constexpr UINT kStrBadMenuName = 5004;
inline constexpr UINT kStrBadObjId = 5010;
inline constexpr UINT kStrBadX = 5011;
inline constexpr UINT kStrBadY = 5012;
inline constexpr UINT kStrBadWidth = 5013;
inline constexpr UINT kStrBadHeight = 5014;
inline constexpr UINT kStrBadValue = 5015;
inline constexpr UINT kStrQueryRemoveLimits = 4072;
inline constexpr UINT kStrQueryRemoveInput = 4073;
inline constexpr UINT kStrStartupDefault = 1781;
inline constexpr UINT kStrResizeToScreen = 1770;
inline constexpr UINT kStrResizeToGiven = 1771;
inline constexpr UINT kStrBadImageWidth = 4060;
inline constexpr UINT kStrBadImageHeight = 4061;
inline constexpr UINT kStrAppTitle = 57344;
inline constexpr UINT kStrIdle = 57345;

// Main frame: status indicators, pane captions, toolbar titles, questions.
inline constexpr UINT kStrIndicatorResolution = 20001;  // "%d x %d": screen width, height
inline constexpr UINT kStrIndicatorColorDepth = 20002;  // "%d": bits per pixel
inline constexpr UINT kStrIndicatorDevice = 20003;      // "%s": the device model's id
inline constexpr UINT kStrPaneBuildLog = 1012;
inline constexpr UINT kStrPaneFindLog = 1013;
inline constexpr UINT kStrPanePages = 1015;
inline constexpr UINT kStrPaneKeyboards = 1016;
inline constexpr UINT kStrPaneMenus = 1017;
inline constexpr UINT kStrPaneUserImages = 1018;
inline constexpr UINT kStrPaneObjList = 1019;
inline constexpr UINT kStrBarStd = 1020;
inline constexpr UINT kStrBarObjs = 1021;
inline constexpr UINT kStrBarLayout = 1022;
inline constexpr UINT kStrBarTools = 1023;
inline constexpr UINT kStrQueryResetLayout = 3999;
inline constexpr UINT kStrQueryRenumberObjIds = 3997;
inline constexpr UINT kStrRenumberObjIdsDone = 3998;
inline constexpr UINT kStrProjectFilter = 3996;  // the open-project file filter
// Widget kinds: text alignments, the text widgets' placeholders.
inline constexpr UINT kStrAlignLeft = 1750;
inline constexpr UINT kStrAlignCenter = 1751;
inline constexpr UINT kStrAlignRight = 1752;
inline constexpr UINT kStrNeedFont = 5020;
inline constexpr UINT kStrMarginTooLarge = 5022;
inline constexpr UINT kStrNeedHeight = 5023;
inline constexpr UINT kStrTextStcHint = 5040;
inline constexpr UINT kStrKbInputHint = 5042;
inline constexpr UINT kStrKbLimitsHint = 5043;
// Editors: the tracker headers, the crop dialog, the button look manager, the
// byte and grid dialogs.
inline constexpr UINT kStrCropHeader = 1600;     // "%d" x4: left, top, width, height
inline constexpr UINT kStrPreviewHeader = 1601;  // "%d" x2: width, height
inline constexpr UINT kStrBtnTabNormalImage = 1130;
inline constexpr UINT kStrBtnTabPressedImage = 1131;
inline constexpr UINT kStrBtnTabNormalText = 1132;
inline constexpr UINT kStrBtnTabPressedText = 1133;
inline constexpr UINT kStrBtnCopyTextToNormal = 1134;
inline constexpr UINT kStrBtnCopyTextToPressed = 1135;
inline constexpr UINT kStrBtnCopyImageToNormal = 1136;
inline constexpr UINT kStrBtnCopyImageToPressed = 1137;
inline constexpr UINT kStrBtnCopyCropToNormal = 1138;
inline constexpr UINT kStrBtnCopyCropToPressed = 1139;
inline constexpr UINT kStrBtnCropOrigin = 1140;  // "%d" x2: the crop origin
inline constexpr UINT kStrBadGridWidth = 4140;
inline constexpr UINT kStrBadGridHeight = 4141;
inline constexpr UINT kStrBinDataTooLong = 4150;  // "%lu": the byte limit
inline constexpr UINT kStrBinDataNotHex = 4151;
inline constexpr UINT kStrBinDataQuerySave = 4152;
inline constexpr UINT kStrBtnQueryClearImage = 4170;
inline constexpr UINT kStrBtnQueryClearText = 4171;
// Widget list pane: column headers; the prompts of its commands 20090..20094
// ("prompt\nshort name") have the commands' ids.
inline constexpr UINT kStrColumnId = 1080;
inline constexpr UINT kStrColumnType = 1081;
inline constexpr UINT kStrColumnName = 1082;
inline constexpr UINT kStrColumnPos = 1083;
// Project commands.
inline constexpr UINT kStrProjectFiles = 1002;  // file dialog filter text
inline constexpr UINT kStrNoInitParams = 4109;
// Register manager, register properties, new project and font manager.
// Register list columns 1110.. and the register-users report 1120, 1121.
inline constexpr UINT kStrRegColAddress = 1110;  // ... 1119 (see the table)
inline constexpr UINT kStrRegUsersFind = 1120;   // "%s": the register's address
inline constexpr UINT kStrRegUsersEnd = 1121;    // "%d": the owner count
// Font list columns.
inline constexpr UINT kStrFontColId = 1100;  // 1100, 1102 .. 1108
// Type list columns of the register properties dialog.
inline constexpr UINT kStrRegTypeColType = 1710;  // 1710 .. 1712
inline constexpr UINT kStrSelectOneReg = 4010;
inline constexpr UINT kStrSetRegFailed = 4011;       // "%u": the address
inline constexpr UINT kStrRegTypeNotAllowed = 4012;  // "%s": the allowed types
inline constexpr UINT kStrOnlyOneReg = 4013;
inline constexpr UINT kStrQueryDeleteRegs = 4015;  // "%lu": the selected count
inline constexpr UINT kStrRegsDeleted = 4016;      // "%lu" x3: deleted, used, system
inline constexpr UINT kStrRegAddrSystem = 4020;    // "%u-%u": the system range
inline constexpr UINT kStrNoFreeRegAddr = 4021;
inline constexpr UINT kStrChooseRegType = 4022;
inline constexpr UINT kStrBadRegAddr = 4023;   // "%u - %u": the user range
inline constexpr UINT kStrRegAddrUsed = 4024;  // "%u": the address
inline constexpr UINT kStrAddRegFailed = 4025;
inline constexpr UINT kStrBadRegInitial = 4027;
inline constexpr UINT kStrBadRegMax = 4028;
inline constexpr UINT kStrBadRegMin = 4029;
inline constexpr UINT kStrRegInitialOutOfRange = 4030;
inline constexpr UINT kStrRegTextTooLong = 4031;  // "%u": the longest length
inline constexpr UINT kStrBadRegTextLength = 4032;
inline constexpr UINT kStrQueryRegTextLength = 4033;
inline constexpr UINT kStrChooseRegEncoding = 4034;
inline constexpr UINT kStrSetRegTextFailed = 4035;
inline constexpr UINT kStrBadRegStart = 4040;
inline constexpr UINT kStrMoveRegMissing = 4041;  // "%d": the address
inline constexpr UINT kStrMoveRegSystem = 4042;   // "%d": the address
inline constexpr UINT kStrMoveRegRange = 4043;    // "%d" x4: old, new, range
inline constexpr UINT kStrMoveRegTaken = 4044;    // "%d" x2: old, new
inline constexpr UINT kStrBadCloneCount = 4045;
inline constexpr UINT kStrCloneTooMany = 4046;      // "%d": the most copies
inline constexpr UINT kStrCloneNoAddresses = 4047;  // "%d": the free addresses
inline constexpr UINT kStrLoadCreatorFailed = 4112;
inline constexpr UINT kStrChooseModel = 4120;
inline constexpr UINT kStrEnterProjectName = 4121;
inline constexpr UINT kStrEnterProjectFolder = 4122;
inline constexpr UINT kStrCreateFontFailed = 4160;  // "%s": the system text
inline constexpr UINT kStrEditFontFailed = 4161;
inline constexpr UINT kStrRemoveFontFailed = 4162;
inline constexpr UINT kStrBackupDone = 4135;  // "%s": the destination folder
// Button widgets and the bit lamp: placeholders, key kinds, link conditions,
// source types.
inline constexpr UINT kStrLinkButtonHint = 5050;
inline constexpr UINT kStrKeyButtonHint = 5051;
inline constexpr UINT kStrCheckButtonHint = 5052;
inline constexpr UINT kStrSpinButtonHint = 5053;
inline constexpr UINT kStrAssignButtonHint = 5054;
inline constexpr UINT kStrInchingButtonHint = 5081;
inline constexpr UINT kStrBitLampHint = 5082;
inline constexpr UINT kStrMenuButtonHint = 5083;
inline constexpr UINT kStrMenuItemHint = 5084;
inline constexpr UINT kStrNoTarget = 1400;
inline constexpr UINT kStrLinkCondFirst = 1401;  // 1401..1416 in the combo's order
inline constexpr UINT kStrKeyChar = 1760;
inline constexpr UINT kStrKeyBackspace = 1761;
inline constexpr UINT kStrKeyEnter = 1762;
inline constexpr UINT kStrKeyCapital = 1763;
inline constexpr UINT kStrKeyEscape = 1764;
inline constexpr UINT kStrKeyClear = 1765;
inline constexpr UINT kStrKeyPinyin = 1766;
inline constexpr UINT kStrAssignSrcStatic = 1790;
inline constexpr UINT kStrAssignSrcReg = 1791;
inline constexpr UINT kStrAssignSrcInput = 1792;
inline constexpr UINT kStrMenuItemSrcStatic = 1810;
inline constexpr UINT kStrMenuItemSrcReg = 1811;

// List panes (pages, keyboards, menus, user images) and the image renumbering dialog.
inline constexpr UINT kStrImageColId = 1030;
inline constexpr UINT kStrImageColFile = 1031;
inline constexpr UINT kStrQueryDeleteImages = 1032;  // "%lu": how many
inline constexpr UINT kStrPageColId = 1051;
inline constexpr UINT kStrPageColName = 1052;
inline constexpr UINT kStrPageColObjs = 1053;
inline constexpr UINT kStrQueryDeletePages = 1054;  // "%lu": how many
inline constexpr UINT kStrKeyboardColIndex = 1063;
inline constexpr UINT kStrKeyboardColName = 1064;
inline constexpr UINT kStrKeyboardColObjs = 1065;
inline constexpr UINT kStrQueryDeleteKeyboards = 1066;  // "%lu": how many
inline constexpr UINT kStrMenuColIndex = 1071;
inline constexpr UINT kStrMenuColName = 1072;
inline constexpr UINT kStrMenuColObjs = 1073;
inline constexpr UINT kStrQueryDeleteMenus = 1074;  // "%lu": how many
inline constexpr UINT kStrBadImageStartId = 4062;
inline constexpr UINT kStrImageIdMissing = 4063;  // "%d": the id
inline constexpr UINT kStrImageIdNotUser = 4064;  // "%d": the id
inline constexpr UINT kStrImageIdRange = 4065;    // "%d" x4: old, new, range
inline constexpr UINT kStrImageIdTaken = 4066;    // "%d" x2: old, new
inline constexpr UINT kStrImageIdCaption = 16800;
inline constexpr UINT kStrImageIdNotice = 16801;
inline constexpr UINT kStrImageIdStart = 16802;
inline constexpr UINT kStrImageIdBackup = 16803;
// Bar graph, trend chart, canvas and QR code.
inline constexpr UINT kStrTrendChartHint = 5080;
inline constexpr UINT kStrBarHint = 5085;
inline constexpr UINT kStrCanvasHint = 5088;
inline constexpr UINT kStrQRCodeHint = 5100;
inline constexpr UINT kStrQRLevelL = 1830;
inline constexpr UINT kStrQRLevelM = 1831;
inline constexpr UINT kStrQRLevelQ = 1832;
inline constexpr UINT kStrQRLevelH = 1833;

// Image widget placeholders.
inline constexpr UINT kStrImageStcHint = 5044;
inline constexpr UINT kStrImageDynNoReg = 5045;
inline constexpr UINT kStrImageDynNoImage = 5046;
inline constexpr UINT kStrImageSwipeNoReg = 5086;
inline constexpr UINT kStrImageSwipeNoImage = 5087;
// The swipe directions.
inline constexpr UINT kStrSwipeHorz = 1530;
inline constexpr UINT kStrSwipeVert = 1531;
inline constexpr UINT kStrSwipeNone = 1533;

// Slider, pointer gauge and progress bar: placeholders and the choices of their pages.
inline constexpr UINT kStrPointerHint = 5061;
inline constexpr UINT kStrProgressHint = 5070;
inline constexpr UINT kStrProgressNeedReg = 5071;
inline constexpr UINT kStrProgressNeedFont = 5072;
inline constexpr UINT kStrSliderNeedReg = 5093;
inline constexpr UINT kStrSliderRangeTooSmall = 5094;
inline constexpr UINT kStrSliderNeedFont = 5095;
inline constexpr UINT kStrSliderTooSmall = 5096;
inline constexpr UINT kStrDirL2R = 1510;  // 1510 .. 1513: the four directions
inline constexpr UINT kStrDirR2L = 1511;
inline constexpr UINT kStrDirT2B = 1512;
inline constexpr UINT kStrDirB2T = 1513;
inline constexpr UINT kStrModeNone = 1520;
inline constexpr UINT kStrModeSolid = 1521;
inline constexpr UINT kStrTextPosCenter = 1800;
inline constexpr UINT kStrTextPosFollow = 1801;
inline constexpr UINT kStrSliderTouchThumb = 1815;
inline constexpr UINT kStrSliderTouchOff = 1816;
inline constexpr UINT kStrSliderNotifyDrag = 1817;
inline constexpr UINT kStrSliderNotifyRelease = 1818;
inline constexpr UINT kStrTicksNone = 1819;  // 1819 .. 1822: the tick sides
inline constexpr UINT kStrTicksLeftTop = 1820;
inline constexpr UINT kStrTicksRightBottom = 1821;
inline constexpr UINT kStrTicksBoth = 1822;
inline constexpr UINT kStrThumbPredefined = 1824;
inline constexpr UINT kStrThumbCustom = 1825;

// Register text, scrolling text, clock and timer widgets.
inline constexpr UINT kStrInputHost = 1060;
inline constexpr UINT kStrInputHostAndKeys = 1061;
inline constexpr UINT kStrTextDynHint = 5041;
inline constexpr UINT kStrClockHint = 5060;
inline constexpr UINT kStrTimer1Hint = 5089;
inline constexpr UINT kStrScrollNeedDistance = 5091;
inline constexpr UINT kStrScrollNeedText = 5092;

// Trend chart dialog.
inline constexpr UINT kStrTrendChannelRow = 1730;  // "通道%d" with the row
inline constexpr UINT kStrTrendBuffer = 1731;      // "缓冲区%d" with the buffer
// Pointer editor: the preview's information text and the labels of its angle
// handles ("%.*f": digits, then the angle).
inline constexpr UINT kStrPointerInfo = 1700;  // W, H, pivot x, y, start, end, length, width, image pivot x, y
inline constexpr UINT kStrPointerMinLabel = 1701;
inline constexpr UINT kStrPointerMaxLabel = 1702;

extern const CStringTable kDesignerStrings;
