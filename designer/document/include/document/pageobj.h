// One page, keyboard or menu of the project. Each is live in the open project's
// undo history from its construction to its destruction, so that one taken out
// of its list for undo dies only when the history is cleared.
#pragma once

#include <QString>

class CProject;

class CPageObj {
 public:
  CPageObj();
  CPageObj(const CPageObj&) = delete;
  CPageObj& operator=(const CPageObj&) = delete;
  virtual ~CPageObj();

  // The one open project.
  CProject* GetProject() const;
  const QString& GetName() const { return m_strName; }

 protected:
  QString m_strName;
};
