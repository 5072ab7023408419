// Pinyin composition for the keyboards: up to six Latin letters looked up in
// the syllable table give a list of GB2312 candidate characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CPinyinInput {
 public:
  static constexpr int kMaxLetters = 6;
  static constexpr size_t kMaxCandidates = 1024;

  // True when the code was taken.
  bool HandleKey(int code);
  void Clear();
  // The candidate's one or two bytes with a zero after them in `out`; the byte
  // count, 0 for an index outside the list.
  int GetCandidate(int index, char out[3]) const;
  int GetLetterCount() const { return m_count; }
  const char* GetLetters() const { return m_letters; }
  int GetCandidateCount() const { return static_cast<int>(m_candidates.size()); }

  // The one composition of all keyboards.
  static CPinyinInput& Shared();

 private:
  void Lookup();

  int m_count = 0;
  char m_letters[kMaxLetters + 1] = {};
  std::vector<uint16_t> m_candidates;  // lead byte low, trail byte high
};
