// A reporter for tests: keeps every message instead of showing it, and answers
// yes/no questions with `answer`.
#pragma once

#include <QString>
#include <vector>

#include "modelcore/core/reporter.h"
#include "qstringprint.h"

class CRecordingReporter final : public CObjBaseImpl<CProjTextReporter> {
 public:
  static CVelObjPtr<CRecordingReporter> Make() { return CVelObjPtr<CRecordingReporter>::Adopt(new CRecordingReporter); }
  struct Message {
    UINT style;
    QString text;
  };
  std::vector<Message> messages;
  int answer = IDYES;
  QString Last() const { return messages.empty() ? QString() : messages.back().text; }

 protected:
  int Show(UINT style, const QString& text) override {
    messages.push_back({style, text});
    return (style & MB_TYPEMASK) == MB_YESNO ? answer : IDOK;
  }
};
