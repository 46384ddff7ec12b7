(function () {
  const text = document.getElementById('text');
  const stats = document.getElementById('stats');
  const LABELS = [['words', '字词总数'], ['han', '汉字'], ['latinWords', '英文单词'], ['numbers', '数字串'],
    ['punct', '标点符号'], ['chars', '字符（含空格）'], ['noSpace', '字符（不含空格）'], ['lines', '行数']];
  const cells = LABELS.map(function (l) {
    const d = document.createElement('div');
    d.className = 'card';
    d.innerHTML = '<b>0</b><span></span>';
    d.lastChild.textContent = l[1];
    stats.appendChild(d);
    return d.firstChild;
  });
  function update() {
    const c = countText(text.value);
    LABELS.forEach(function (l, i) { cells[i].textContent = c[l[0]]; });
  }
  text.addEventListener('input', update);
  document.getElementById('clear').addEventListener('click', function () { text.value = ''; update(); text.focus(); });
  update();
  text.focus();
})();
