// The pinyin syllables of the keyboards: for each syllable its candidate
// characters as GB2312 double-byte text. Rows of one initial letter lie
// together, ordered by the rest of the syllable.
#pragma once

#include <cstddef>

struct PinyinSyllable {
  char initial;
  const char* rest;
  const char* candidates;
};

extern const PinyinSyllable kPinyinSyllables[];
extern const size_t kPinyinSyllableCount;
