// A month view starting on Monday, as calendars in China are usually printed.
(function () {
  const WD = ['一', '二', '三', '四', '五', '六', '日'];
  const grid = document.getElementById('grid');
  const today = new Date(); today.setHours(0, 0, 0, 0);
  let sel = new Date(today);

  const same = function (a, b) { return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate(); };
  function dayOfYear(d) { return Math.round((d - new Date(d.getFullYear(), 0, 1)) / 864e5) + 1; }

  function render(focus) {
    grid.innerHTML = '';
    WD.forEach(function (w, i) {
      const h = document.createElement('div');
      h.className = 'wd' + (i >= 5 ? ' we' : ''); h.textContent = w; h.setAttribute('role', 'columnheader');
      grid.appendChild(h);
    });
    const y = sel.getFullYear(), m = sel.getMonth();
    const first = new Date(y, m, 1);
    const start = new Date(y, m, 1 - (first.getDay() + 6) % 7);
    let target = null;
    for (let i = 0; i < 42; i++) {
      const d = new Date(start.getFullYear(), start.getMonth(), start.getDate() + i);
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = d.getDate();
      const cls = [];
      if (d.getMonth() !== m) cls.push('other');
      if (i % 7 >= 5) cls.push('we');
      if (same(d, today)) cls.push('today');
      b.className = cls.join(' ');
      const isSel = same(d, sel);
      b.setAttribute('aria-selected', String(isSel));
      b.tabIndex = isSel ? 0 : -1;
      b.setAttribute('aria-label', d.getFullYear() + '年' + (d.getMonth() + 1) + '月' + d.getDate() + '日 星期' + WD[(d.getDay() + 6) % 7]);
      b.addEventListener('click', function () { sel = d; render(true); });
      grid.appendChild(b);
      if (isSel) target = b;
    }
    document.getElementById('title').textContent = y + '年' + (m + 1) + '月';
    const diff = Math.round((sel - today) / 864e5);
    const rel = diff === 0 ? '今天' : diff > 0 ? diff + ' 天后' : -diff + ' 天前';
    document.getElementById('info').textContent = sel.getFullYear() + '年' + (sel.getMonth() + 1) + '月' + sel.getDate() +
      '日 星期' + WD[(sel.getDay() + 6) % 7] + ' · 第 ' + dayOfYear(sel) + ' 天 · ' + rel;
    if (focus && target) target.focus();
  }
  function moveMonth(n) {
    const y = sel.getFullYear(), m = sel.getMonth() + n;
    const last = new Date(y, m + 1, 0).getDate();   // 31 Jan + 1 month stays in February
    sel = new Date(y, m, Math.min(sel.getDate(), last));
  }
  document.getElementById('prev').addEventListener('click', function () { moveMonth(-1); render(); });
  document.getElementById('next').addEventListener('click', function () { moveMonth(1); render(); });
  document.getElementById('today').addEventListener('click', function () { sel = new Date(today); render(true); });
  grid.addEventListener('keydown', function (e) {
    const step = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -7, ArrowDown: 7 }[e.key];
    if (step) sel = new Date(sel.getFullYear(), sel.getMonth(), sel.getDate() + step);
    else if (e.key === 'PageUp') moveMonth(-1);
    else if (e.key === 'PageDown') moveMonth(1);
    else if (e.key === 'Home') sel = new Date(today);
    else return;
    e.preventDefault();
    render(true);
  });
  render();
})();
