// The register command pages: write one register (0x80) or several (0x81), read
// one (0x82) or several (0x83), copy one (0x84).
#pragma once

#include "pagebase.h"

class QCheckBox;

// Serves both write pages: the multi flag picks the frame builder, while fields, checks and
// conversion stay the same.
class CPageRegWrite : public CPageBase {
 public:
  CPageRegWrite(CAppDlg& main, QWidget* parent);
  void RefreshAddressFields() override { RefreshAddress(m_address); }

 protected:
  // The widget ids in which the two write pages differ; templateId names the page, the others its
  // three controls.
  struct Ids {
    int templateId, address, asText, data;
  };
  CPageRegWrite(CAppDlg& main, QWidget* parent, const Ids& ids, bool multi);
  bool Build(CCommLink& link) override;

 private:
  // True builds the frame for several registers, false the one for a single register.
  bool m_multi;
  QLineEdit* m_address;
  QCheckBox* m_asText;
  QPlainTextEdit* m_data;
};

// Differs from its base only in its ids and in passing true for multi.
class CPageRegWriteMulti : public CPageRegWrite {
 public:
  CPageRegWriteMulti(CAppDlg& main, QWidget* parent);
};

class CPageRegRead : public CPageBase {
 public:
  CPageRegRead(CAppDlg& main, QWidget* parent);
  void RefreshAddressFields() override { RefreshAddress(m_address); }

 protected:
  bool Build(CCommLink& link) override;

 private:
  QLineEdit* m_address;
};

class CPageRegReadMulti : public CPageBase {
 public:
  CPageRegReadMulti(CAppDlg& main, QWidget* parent);
  void RefreshAddressFields() override { RefreshAddress(m_address); }

 protected:
  bool Build(CCommLink& link) override;

 private:
  QLineEdit* m_address;
  // Read by ParseCount, which takes no address base, so RefreshAddressFields leaves this field
  // alone.
  QLineEdit* m_count;
};

class CPageRegCopy : public CPageBase {
 public:
  CPageRegCopy(CAppDlg& main, QWidget* parent);
  void RefreshAddressFields() override;

 protected:
  bool Build(CCommLink& link) override;

 private:
  QLineEdit* m_source;
  QLineEdit* m_destination;
};
