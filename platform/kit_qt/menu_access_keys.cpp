/*
 * Marks keys in two passes over the texts of one menu level. The first gathers the keys already
 * marked, so a later text keeps its letter from an earlier unmarked one. The second gives each
 * unmarked text a free character, upper-cased for comparison.
 */
#include "platform/kit_qt/menu_access_keys.h"

#include <functional>
#include <set>

namespace kit {

namespace {

bool keyCharacter(QChar c) { return c.isLetterOrNumber(); }

bool startsWord(const QString& text, qsizetype i) { return i == 0 || !text[i - 1].isLetterOrNumber(); }

}  // namespace

QChar accessKey(const QString& text) {
  // Stops one short of the end: a single '&' in last place marks nothing.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;  // a doubled '&' is the character itself
      continue;
    }
    return text[i + 1].toUpper();
  }
  return QChar();
}

QStringList withAccessKeys(const QStringList& texts) {
  std::set<char16_t> used;
  for (const QString& t : texts)
    if (const QChar key = accessKey(t); !key.isNull()) used.insert(key.unicode());
  QStringList out;
  for (const QString& text : texts) {
    // A text with only a doubled '&' has no key but is left as it is too.
    if (!accessKey(text).isNull() || text.contains('&')) {
      out << text;
      continue;
    }
    const auto pick = [&](const std::function<bool(qsizetype)>& wanted) -> qsizetype {
      for (qsizetype i = 0; i < text.size(); ++i)
        if (keyCharacter(text[i]) && !used.count(text[i].toUpper().unicode()) && wanted(i)) return i;
      return -1;
    };
    // After "Save" took S, "Save As" becomes "Save &As".
    qsizetype at = pick([&](qsizetype i) { return startsWord(text, i) && text[i].isUpper(); });
    if (at < 0) at = pick([&](qsizetype i) { return startsWord(text, i); });
    if (at < 0) at = pick([](qsizetype) { return true; });
    if (at < 0) {
      out << text;
      continue;
    }
    used.insert(text[at].toUpper().unicode());
    QString marked = text;
    marked.insert(at, '&');
    out << marked;
  }
  return out;
}

}  // namespace kit
