(function () {
  const a = document.getElementById('a'), b = document.getElementById('b');
  const ws = document.getElementById('ws'), same = document.getElementById('same');
  const out = document.getElementById('out'), sum = document.getElementById('sum');
  const MAX = 3000;   // lines per side; beyond this the table would be too slow

  function lines(s) { return s === '' ? [] : s.replace(/\r\n?/g, '\n').split('\n'); }
  function update() {
    out.innerHTML = '';
    const la = lines(a.value), lb = lines(b.value);
    if (!la.length && !lb.length) {
      out.innerHTML = '<div class="empty">在上面两个框中输入或粘贴文本，差异会在这里显示</div>';
      sum.textContent = '';
      return;
    }
    if (la.length > MAX || lb.length > MAX) {
      out.innerHTML = '<div class="empty">文本太长（每侧最多 ' + MAX + ' 行）</div>';
      return;
    }
    const d = diffLines(la, lb, ws.checked ? function (s) { return s.trim(); } : null);
    let add = 0, del = 0;
    const frag = document.createDocumentFragment();
    for (const x of d) {
      if (x.t === '+') add++;
      if (x.t === '-') del++;
      if (x.t === '=' && !same.checked) continue;
      const row = document.createElement('div');
      row.className = x.t === '+' ? 'add' : x.t === '-' ? 'del' : '';
      row.innerHTML = '<i></i><i></i><b></b><span></span>';
      row.children[0].textContent = x.a === undefined ? '' : x.a + 1;
      row.children[1].textContent = x.b === undefined ? '' : x.b + 1;
      row.children[2].textContent = x.t === '=' ? ' ' : x.t;
      row.children[3].textContent = x.text;
      frag.appendChild(row);
    }
    out.appendChild(frag);
    sum.textContent = add || del ? '新增 ' + add + ' 行 · 删除 ' + del + ' 行' : '两段文本相同';
  }
  [a, b].forEach(function (t) { t.addEventListener('input', update); });
  [ws, same].forEach(function (c) { c.addEventListener('change', update); });
  document.getElementById('swap').addEventListener('click', function () { const t = a.value; a.value = b.value; b.value = t; update(); });
  update();
  a.focus();
})();
