// The small case-sensitive pattern engine behind CValueParser: a pattern compiles
// into instructions for a backtracking machine whose stack grows on demand. The
// machine never enters the same state twice, so a match takes time linear in the
// text whatever the pattern; groups nest at most kMaxNesting deep.
#pragma once

#include <QStringView>
#include <cstdint>
#include <utility>
#include <vector>

class CParserRegExp {
 public:
  static constexpr int kMaxNesting = 32;

  CParserRegExp();

  // False for a malformed pattern (then nothing matches).
  bool Compile(QStringView pattern);
  int GroupCount() const { return m_groupCount; }
  // Leftmost match of the compiled pattern in `text`.
  bool Match(QStringView text);
  // Start and end of a group of the last match; {-1, -1} when it took no part.
  std::pair<int, int> Group(int index) const;

 private:
  enum class Op { Char, Any, Set, Bol, Eol, Split, Jmp, Save, Mark, Check, Match };
  struct Inst {
    Op op;
    char16_t ch = 0;
    int x = 0;      // Set: class; Split/Jmp: target; Save: slot; Mark/Check: loop level
    int y = 0;      // Split: second target
    int depth = 0;  // loops around this instruction
  };
  struct Range {
    char16_t lo;
    char16_t hi;
  };
  using CharClass = std::vector<Range>;
  struct Node;
  struct Entry {
    int pc;  // >= 0: resume here at `pos` with `value` as the empty level; -1: restore slot `pos` to `value`
    int pos;
    int value;
  };

  class Parser;
  void Emit(const Node& n);
  int Add(Op op, char16_t ch = 0, int x = 0, int y = 0);
  bool Run(QStringView text, int start);
  bool FirstVisit(int pc, int pos, int empty);

  std::vector<Inst> m_prog;
  std::vector<CharClass> m_classes;
  std::vector<int> m_stateBase;  // per instruction: its first state number
  int m_stateCount = 0;
  int m_groupCount = 0;
  int m_depth = 0;  // while emitting: loops around the current instruction
  bool m_ok = false;

  std::vector<int> m_slots;  // group starts and ends
  std::vector<Entry> m_stack;
  std::vector<uint64_t> m_seen;  // one bit per state and text position
  qsizetype m_textSize = 0;
};
