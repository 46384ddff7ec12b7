// Integer base conversion on BigInt, so long binary or hexadecimal numbers stay exact.
const DIGITS = '0123456789abcdefghijklmnopqrstuvwxyz';
function parseRadix(text, base) {
  let s = text.trim().toLowerCase().replace(/[\s_]/g, '');
  let neg = false;
  if (s[0] === '-') { neg = true; s = s.slice(1); }
  if (base === 16) s = s.replace(/^0x/, '');
  else if (base === 2) s = s.replace(/^0b/, '');
  else if (base === 8) s = s.replace(/^0o/, '');
  if (!s) return null;
  let v = 0n;
  const b = BigInt(base);
  for (const ch of s) {
    const d = DIGITS.indexOf(ch);
    if (d < 0 || d >= base) return null;
    v = v * b + BigInt(d);
  }
  return neg ? -v : v;
}
function formatRadix(v, base) {
  const s = (v < 0n ? -v : v).toString(base).toUpperCase();
  return (v < 0n ? '-' : '') + s;
}
// Groups of four (binary, hexadecimal) or three (decimal, octal) make long results readable.
function group(s, base) {
  const n = base === 2 || base === 16 ? 4 : 3;
  const sign = s[0] === '-' ? '-' : '';
  const body = sign ? s.slice(1) : s;
  const out = [];
  for (let i = body.length; i > 0; i -= n) out.unshift(body.slice(Math.max(0, i - n), i));
  return sign + out.join(base === 10 ? ',' : ' ');
}
if (typeof module !== 'undefined') module.exports = { parseRadix, formatRadix, group };
