// Line diff by longest common subsequence. Common leading and trailing lines are cut
// off first, which keeps the quadratic table small for typical edits.
function diffLines(a, b, key) {
  key = key || function (s) { return s; };
  const ka = a.map(key), kb = b.map(key);
  let pre = 0;
  while (pre < a.length && pre < b.length && ka[pre] === kb[pre]) pre++;
  let suf = 0;
  while (suf < a.length - pre && suf < b.length - pre && ka[a.length - 1 - suf] === kb[b.length - 1 - suf]) suf++;
  const n = a.length - pre - suf, m = b.length - pre - suf;
  // len[i][j]: LCS length of the middle parts from i and j on.
  const len = [];
  for (let i = 0; i <= n; i++) len.push(new Uint32Array(m + 1));
  for (let i = n - 1; i >= 0; i--)
    for (let j = m - 1; j >= 0; j--)
      len[i][j] = ka[pre + i] === kb[pre + j] ? len[i + 1][j + 1] + 1 : Math.max(len[i + 1][j], len[i][j + 1]);
  const out = [];
  for (let k = 0; k < pre; k++) out.push({ t: '=', a: k, b: k, text: b[k] });
  let i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && ka[pre + i] === kb[pre + j]) { out.push({ t: '=', a: pre + i, b: pre + j, text: b[pre + j] }); i++; j++; }
    // Deletions go before insertions where both keep the common part, as diff tools show them.
    else if (i < n && (j === m || len[i + 1][j] >= len[i][j + 1])) { out.push({ t: '-', a: pre + i, text: a[pre + i] }); i++; }
    else { out.push({ t: '+', b: pre + j, text: b[pre + j] }); j++; }
  }
  for (let k = 0; k < suf; k++) out.push({ t: '=', a: a.length - suf + k, b: b.length - suf + k, text: b[b.length - suf + k] });
  return out;
}
if (typeof module !== 'undefined') module.exports = diffLines;
