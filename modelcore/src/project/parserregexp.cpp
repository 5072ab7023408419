#include "parserregexp.h"

namespace {

// The backtracking stack starts with room for this many entries and grows.
constexpr size_t kInitialStack = 256;

// The empty level of a state when every loop around it has consumed something in
// its current pass.
constexpr int kNoneEmpty = 1 << 30;

}  // namespace

struct CParserRegExp::Node {
  enum Kind { Lit, Any, Set, Bol, Eol, Seq, Alt, Group, Star, Plus, Opt };
  explicit Node(Kind k = Seq, char16_t c = 0) : kind(k), ch(c) {}
  Kind kind;
  char16_t ch;
  int index = -1;  // Set: class; Group: match group, -1 for plain grouping
  std::vector<Node> kids;
};

// Recursive descent over the pattern. An element is an atom with at most one
// quantifier; a bar joins the single elements on either side of it.
class CParserRegExp::Parser {
 public:
  Parser(CParserRegExp& re, QStringView p) : m_re(re), m_p(p) {}

  bool ParseAll(Node& out) { return ParseSeq(out, 0) && m_pos == m_p.size(); }

 private:
  bool AtEnd() const { return m_pos >= m_p.size(); }
  char16_t Peek() const { return m_p[m_pos].unicode(); }

  // Elements up to `close` (consumed) or, with close 0, to the end.
  bool ParseSeq(Node& out, char16_t close) {
    out = Node(Node::Seq);
    while (!AtEnd()) {
      if (close && Peek() == close) {
        ++m_pos;
        return true;
      }
      Node elem;
      if (!ParseAlt(elem)) return false;
      out.kids.push_back(std::move(elem));
    }
    return close == 0;
  }

  // a|b|c is one node trying its alternatives in order, so a long chain of bars
  // nests no deeper than a single one.
  bool ParseAlt(Node& out) {
    if (!ParseQuantified(out)) return false;
    if (AtEnd() || Peek() != u'|') return true;
    Node alt(Node::Alt);
    alt.kids.push_back(std::move(out));
    while (!AtEnd() && Peek() == u'|') {
      ++m_pos;
      Node rhs;
      if (!ParseQuantified(rhs)) return false;
      alt.kids.push_back(std::move(rhs));
    }
    out = std::move(alt);
    return true;
  }

  bool ParseQuantified(Node& out) {
    if (!ParseAtom(out)) return false;
    if (AtEnd()) return true;
    Node::Kind k;
    switch (Peek()) {
      case u'*': k = Node::Star; break;
      case u'+': k = Node::Plus; break;
      case u'?': k = Node::Opt; break;
      default: return true;
    }
    ++m_pos;
    Node q(k);
    q.kids.push_back(std::move(out));
    out = std::move(q);
    return true;
  }

  bool ParseAtom(Node& out) {
    if (AtEnd()) return false;
    const char16_t c = Peek();
    ++m_pos;
    switch (c) {
      case u'(': out = Node(Node::Group); return ParseGroupBody(out, u')');
      case u'{':
        out = Node(Node::Group);
        out.index = m_re.m_groupCount++;  // numbered by opening brace
        return ParseGroupBody(out, u'}');
      case u'[': return ParseClass(out);
      case u'\\': return ParseEscape(out);
      case u'^': out = Node(Node::Bol); return true;
      case u'$': out = Node(Node::Eol); return true;
      case u'.': out = Node(Node::Any); return true;
      case u'*':
      case u'+':
      case u'?':
      case u'|':
      case u')':
      case u'}': return false;
      default: out = Node(Node::Lit, c); return true;
    }
  }

  bool ParseGroupBody(Node& group, char16_t close) {
    if (m_nesting == kMaxNesting) return false;
    ++m_nesting;
    Node body;
    const bool ok = ParseSeq(body, close);
    --m_nesting;
    if (!ok) return false;
    group.kids.push_back(std::move(body));
    return true;
  }

  static void AddNamedClass(char16_t name, CharClass& cls) {
    switch (name) {
      case u'b': cls.insert(cls.end(), {{u' ', u' '}, {u'\t', u'\t'}}); break;
      case u'd': cls.push_back({u'0', u'9'}); break;
      case u'h': cls.insert(cls.end(), {{u'0', u'9'}, {u'a', u'f'}, {u'A', u'F'}}); break;
    }
  }
  static bool IsNamedClass(char16_t c) { return c == u'b' || c == u'd' || c == u'h'; }

  Node SetNode(CharClass cls) {
    Node n(Node::Set);
    n.index = static_cast<int>(m_re.m_classes.size());
    m_re.m_classes.push_back(std::move(cls));
    return n;
  }

  bool ParseEscape(Node& out) {
    if (AtEnd()) return false;
    const char16_t c = Peek();
    ++m_pos;
    if (IsNamedClass(c)) {
      CharClass cls;
      AddNamedClass(c, cls);
      out = SetNode(std::move(cls));
    } else if (c == u'z') {
      out = Node(Node::Plus);
      out.kids.push_back(SetNode({{u'0', u'9'}}));
    } else if (c >= u'0' && c <= u'9') {
      return false;
    } else {
      out = Node(Node::Lit, c);
    }
    return true;
  }

  // One class member: a character (a backslash takes the next one literally) or
  // a named class; returns false at the end of the pattern.
  bool ClassChar(char16_t& c, bool& named) {
    if (AtEnd()) return false;
    c = Peek();
    ++m_pos;
    named = false;
    if (c != u'\\') return true;
    if (AtEnd()) return false;
    c = Peek();
    ++m_pos;
    named = IsNamedClass(c);
    return true;
  }

  bool ParseClass(Node& out) {
    CharClass cls;
    if (!AtEnd() && Peek() == u'-') {
      cls.push_back({u'-', u'-'});
      ++m_pos;
    }
    while (true) {
      if (AtEnd()) return false;
      if (Peek() == u']') {
        ++m_pos;
        break;
      }
      char16_t lo;
      bool named;
      if (!ClassChar(lo, named)) return false;
      if (named) {
        AddNamedClass(lo, cls);
        continue;
      }
      char16_t hi = lo;
      if (m_pos + 1 < m_p.size() && Peek() == u'-' && m_p[m_pos + 1] != u']') {
        ++m_pos;
        if (!ClassChar(hi, named) || named || hi < lo) return false;
      }
      cls.push_back({lo, hi});
    }
    if (cls.empty()) return false;
    out = SetNode(std::move(cls));
    return true;
  }

  CParserRegExp& m_re;
  QStringView m_p;
  qsizetype m_pos = 0;
  int m_nesting = 0;
};

CParserRegExp::CParserRegExp() { m_stack.reserve(kInitialStack); }

int CParserRegExp::Add(Op op, char16_t ch, int x, int y) {
  m_prog.push_back(Inst{op, ch, x, y, m_depth});
  return static_cast<int>(m_prog.size()) - 1;
}

void CParserRegExp::Emit(const Node& n) {
  const auto here = [this] { return static_cast<int>(m_prog.size()); };
  switch (n.kind) {
    case Node::Lit: Add(Op::Char, n.ch); break;
    case Node::Any: Add(Op::Any); break;
    case Node::Set: Add(Op::Set, 0, n.index); break;
    case Node::Bol: Add(Op::Bol); break;
    case Node::Eol: Add(Op::Eol); break;
    case Node::Seq:
      for (const Node& k : n.kids) Emit(k);
      break;
    case Node::Alt: {
      std::vector<int> jumps;
      for (size_t i = 0; i + 1 < n.kids.size(); ++i) {
        const int split = Add(Op::Split);
        m_prog[split].x = here();
        Emit(n.kids[i]);
        jumps.push_back(Add(Op::Jmp));
        m_prog[split].y = here();
      }
      Emit(n.kids.back());
      for (int j : jumps) m_prog[j].x = here();
      break;
    }
    case Node::Group:
      if (n.index >= 0) Add(Op::Save, 0, 2 * n.index);
      Emit(n.kids[0]);
      if (n.index >= 0) Add(Op::Save, 0, 2 * n.index + 1);
      break;
    case Node::Opt: {
      const int split = Add(Op::Split);
      m_prog[split].x = here();
      Emit(n.kids[0]);
      m_prog[split].y = here();
      break;
    }
    case Node::Plus:
    case Node::Star: {
      if (n.kind == Node::Plus) Emit(n.kids[0]);
      // A pass through the loop body must consume something, or the loop ends.
      const int loop = Add(Op::Split);
      m_prog[loop].x = here();
      ++m_depth;
      Add(Op::Mark, 0, m_depth);
      Emit(n.kids[0]);
      Add(Op::Check, 0, m_depth);
      Add(Op::Jmp, 0, loop);
      --m_depth;
      m_prog[loop].y = here();
      break;
    }
  }
}

bool CParserRegExp::Compile(QStringView pattern) {
  m_prog.clear();
  m_classes.clear();
  m_groupCount = 0;
  m_depth = 0;
  Node root;
  m_ok = Parser(*this, pattern).ParseAll(root);
  if (!m_ok) {
    m_groupCount = 0;
    return false;
  }
  Emit(root);
  Add(Op::Match);
  m_slots.assign(2 * m_groupCount, -1);
  // An instruction inside d loops has d + 1 states: the outermost loop whose
  // current pass has consumed nothing is one of the d, or there is none.
  m_stateBase.resize(m_prog.size());
  m_stateCount = 0;
  for (size_t pc = 0; pc < m_prog.size(); ++pc) {
    m_stateBase[pc] = m_stateCount;
    m_stateCount += m_prog[pc].depth + 1;
  }
  return true;
}

// What a state can still match depends only on the instruction, the position and
// the empty level (the group positions saved so far never steer the machine), and
// the machine cannot come back to a state while it is still exploring it. So a
// state seen before has failed already and is not explored again.
bool CParserRegExp::FirstVisit(int pc, int pos, int empty) {
  const Inst& in = m_prog[pc];
  const size_t state = m_stateBase[pc] + (empty == kNoneEmpty ? in.depth : empty - 1);
  const size_t bit = state * static_cast<size_t>(m_textSize + 1) + pos;
  uint64_t& word = m_seen[bit / 64];
  const uint64_t mask = uint64_t{1} << (bit % 64);
  if (word & mask) return false;
  word |= mask;
  return true;
}

bool CParserRegExp::Run(QStringView text, int start) {
  const int n = static_cast<int>(text.size());
  m_stack.clear();
  m_stack.push_back({0, start, kNoneEmpty});
  while (!m_stack.empty()) {
    const Entry e = m_stack.back();
    m_stack.pop_back();
    if (e.pc < 0) {
      m_slots[e.pos] = e.value;
      continue;
    }
    int pc = e.pc;
    int pos = e.pos;
    // The level of the outermost loop around pc whose current pass has consumed
    // nothing yet, kNoneEmpty when there is none.
    int empty = e.value;
    for (bool alive = true; alive;) {
      const Inst& in = m_prog[pc];
      if (empty > in.depth) empty = kNoneEmpty;
      if (!FirstVisit(pc, pos, empty)) break;
      switch (in.op) {
        case Op::Char: alive = pos < n && text[pos].unicode() == in.ch; break;
        case Op::Any: alive = pos < n; break;
        case Op::Set: {
          alive = false;
          if (pos < n) {
            const char16_t c = text[pos].unicode();
            for (const Range& r : m_classes[in.x]) alive = alive || (c >= r.lo && c <= r.hi);
          }
          break;
        }
        case Op::Bol: alive = pos == 0; break;
        case Op::Eol: alive = pos == n; break;
        case Op::Split:
          m_stack.push_back({in.y, pos, empty});
          pc = in.x;
          continue;
        case Op::Jmp: pc = in.x; continue;
        case Op::Save:
          m_stack.push_back({-1, in.x, m_slots[in.x]});
          m_slots[in.x] = pos;
          break;
        case Op::Mark:
          if (empty == kNoneEmpty) empty = in.x;
          break;
        case Op::Check: alive = empty > in.x; break;
        case Op::Match: return true;
      }
      if (in.op == Op::Char || in.op == Op::Any || in.op == Op::Set) {
        ++pos;
        empty = kNoneEmpty;
      }
      ++pc;
    }
  }
  return false;
}

bool CParserRegExp::Match(QStringView text) {
  if (!m_ok) return false;
  const int n = static_cast<int>(text.size());
  m_textSize = n;
  // States fail the same way from every start, so one record serves all starts.
  const size_t bits = static_cast<size_t>(m_stateCount) * static_cast<size_t>(n + 1);
  m_seen.assign((bits + 63) / 64, 0);
  const bool anchored = m_prog.front().op == Op::Bol;
  for (int start = 0; start <= n; ++start) {
    std::fill(m_slots.begin(), m_slots.end(), -1);
    if (Run(text, start)) return true;
    if (anchored) break;
  }
  std::fill(m_slots.begin(), m_slots.end(), -1);
  return false;
}

std::pair<int, int> CParserRegExp::Group(int index) const {
  if (index < 0 || index >= m_groupCount) return {-1, -1};
  const int b = m_slots[2 * index];
  const int e = m_slots[2 * index + 1];
  if (b < 0 || e < 0) return {-1, -1};
  return {b, e};
}
