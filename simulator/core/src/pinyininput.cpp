/*
 * Turns typed letters into candidate characters by matching them against a syllable table.
 * HandleKey edits the letter buffer and reruns Lookup after each change, so the candidates always
 * belong to the letters shown. GetCandidate then hands them out as short strings, and callers of
 * Shared all work on one instance.
 */
#include "simcore/pinyininput.h"

#include <cctype>
#include <cstring>

#include "simcore/pinyintable.h"

CPinyinInput& CPinyinInput::Shared() {
  static CPinyinInput input;
  return input;
}

void CPinyinInput::Clear() {
  m_count = 0;
  m_letters[0] = 0;
  m_candidates.clear();
}

bool CPinyinInput::HandleKey(int code) {
  if (code == 8 || code == 12) {
    if (!m_count) return false;
    if (code == 8) {
      m_letters[--m_count] = 0;
      Lookup();
    } else {
      Clear();
    }
    return true;
  }
  const bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
  // With nothing typed, a non-letter is left to the caller; after a first letter, digits and
  // punctuation join the buffer too.
  if (!letter && !m_count) return false;
  if (letter || (code >= 32 && code <= 126)) {
    if (m_count < kMaxLetters) {
      m_letters[m_count++] = static_cast<char>(code);
      m_letters[m_count] = 0;
      Lookup();
    }
  }
  return true;  // with letters typed, other codes are swallowed
}

void CPinyinInput::Lookup() {
  m_candidates.clear();
  char lower[kMaxLetters + 1] = {};
  for (int i = 0; i < m_count; ++i)
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_letters[i])));
  const char initial = lower[0];
  if (initial < 'a' || initial > 'z' || initial == 'i' || initial == 'u' || initial == 'v') return;
  const char* rest = lower + 1;
  const size_t restLength = std::strlen(rest);
  const char* found = nullptr;
  for (size_t i = 0; i < kPinyinSyllableCount && !found; ++i) {
    const PinyinSyllable& row = kPinyinSyllables[i];
    // A prefix match: with one letter typed restLength is 0, so the first row with that initial
    // wins.
    if (row.initial == initial && std::strncmp(row.rest, rest, restLength) == 0) found = row.candidates;
  }
  if (!found) return;
  for (const auto* p = reinterpret_cast<const unsigned char*>(found); *p && m_candidates.size() < kMaxCandidates;) {
    // Two-byte characters are packed first byte low, so B0 A1 becomes 0xA1B0, which GetCandidate
    // splits again. Testing p[1] keeps a lone lead byte from stepping over the terminator.
    if (*p >= 0x80 && p[1]) {
      m_candidates.push_back(static_cast<uint16_t>(p[0] | (p[1] << 8)));
      p += 2;
    } else {
      m_candidates.push_back(*p++);
    }
  }
}

int CPinyinInput::GetCandidate(int index, char out[3]) const {
  out[0] = 0;
  if (index < 0 || index >= GetCandidateCount()) return 0;
  const uint16_t c = m_candidates[static_cast<size_t>(index)];
  out[0] = static_cast<char>(c & 0xFF);
  out[1] = static_cast<char>(c >> 8);
  out[2] = 0;
  const int n = out[1] ? 2 : 1;
  out[n] = 0;
  return n;
}
