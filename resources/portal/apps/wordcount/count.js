// Counting rules. A Chinese character is one word; a run of Latin letters or digits
// (with inner apostrophes or hyphens) is one word.
function countText(s) {
  const han = (s.match(/\p{Script=Han}/gu) || []).length;
  const latinWords = (s.match(/[A-Za-z]+(?:['’-][A-Za-z]+)*/g) || []).length;
  const numbers = (s.match(/[0-9]+(?:[.,][0-9]+)*/g) || []).length;
  const punct = (s.match(/[\p{P}\p{S}]/gu) || []).length;
  const chars = Array.from(s).length;
  const noSpace = Array.from(s.replace(/\s/g, '')).length;
  const lines = s === '' ? 0 : s.split(/\r\n|\r|\n/).length;
  const paragraphs = s.split(/(?:\r?\n\s*){1,}/).filter(function (p) { return p.trim() !== ''; }).length;
  return { han, latinWords, numbers, punct, chars, noSpace, lines, paragraphs, words: han + latinWords + numbers };
}
if (typeof module !== 'undefined') module.exports = countText;
