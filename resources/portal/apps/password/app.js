// Passwords come from crypto.getRandomValues with rejection sampling, so every character
// is equally likely; each chosen class appears at least once.
(function () {
  const SETS = { upper: 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', lower: 'abcdefghijklmnopqrstuvwxyz',
    digit: '0123456789', symbol: '!@#$%^&*()-_=+[]{};:,.?/' };
  const CONFUSING = /[0O1lI]/g;
  const $ = function (id) { return document.getElementById(id); };

  function randomBelow(n) {
    const lim = Math.floor(0x100000000 / n) * n, buf = new Uint32Array(1);
    do crypto.getRandomValues(buf); while (buf[0] >= lim);
    return buf[0] % n;
  }
  function generate() {
    const sets = Object.keys(SETS).filter(function (k) { return $(k).checked; })
      .map(function (k) { return $('plain').checked ? SETS[k].replace(CONFUSING, '') : SETS[k]; });
    const len = +$('len').value;
    if (!sets.length) return '';
    const all = sets.join('');
    const chars = sets.map(function (s) { return s[randomBelow(s.length)]; });
    while (chars.length < len) chars.push(all[randomBelow(all.length)]);
    for (let i = chars.length - 1; i > 0; i--) {   // shuffle so the forced ones are not first
      const j = randomBelow(i + 1); const t = chars[i]; chars[i] = chars[j]; chars[j] = t;
    }
    return chars.slice(0, len).join('');
  }
  function show() {
    $('lenv').textContent = $('len').value;
    const pw = generate();
    $('pw').textContent = pw || '请至少选择一种字符';
    const pool = Object.keys(SETS).reduce(function (a, k) { return a + ($(k).checked ? SETS[k].length : 0); }, 0);
    const bits = pw ? pw.length * Math.log2(pool) : 0;
    const lv = bits < 40 ? ['弱', '#ef4444', 25] : bits < 60 ? ['一般', '#f59e0b', 50] : bits < 90 ? ['强', '#14b8a6', 75] : ['很强', '#16a34a', 100];
    $('bar').style.width = (pw ? lv[2] : 0) + '%';
    $('bar').style.background = lv[1];
    $('strength').textContent = pw ? '强度：' + lv[0] + '（约 ' + Math.round(bits) + ' 位）' : '';
    $('msg').textContent = '';
  }
  document.querySelectorAll('input').forEach(function (i) { i.addEventListener('input', show); });
  $('gen').addEventListener('click', show);
  $('copy').addEventListener('click', function () {
    const pw = $('pw').textContent;
    const done = function () { $('msg').textContent = '已复制到剪贴板'; };
    if (navigator.clipboard) navigator.clipboard.writeText(pw).then(done, function () { legacy(pw); done(); });
    else { legacy(pw); done(); }
  });
  function legacy(s) {
    const t = document.createElement('textarea');
    t.value = s; document.body.appendChild(t); t.select(); document.execCommand('copy'); t.remove();
  }
  show();
  $('gen').focus();
})();
