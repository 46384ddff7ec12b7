// Days are counted between local calendar dates (via UTC noon), so summer-time changes
// never make a day 23 or 25 hours long. The holidays are only the first-run list.
(function () {
  const KEY = 'nimbo.countdown.items';
  const SPRING = { 2026: '02-17', 2027: '02-06', 2028: '01-26', 2029: '02-13', 2030: '02-03', 2031: '01-23' };
  const $ = function (id) { return document.getElementById(id); };
  const now = new Date();
  const todayStr = iso(now);
  function iso(d) { return d.getFullYear() + '-' + String(d.getMonth() + 1).padStart(2, '0') + '-' + String(d.getDate()).padStart(2, '0'); }
  function dayNo(s) { const p = s.split('-'); return Math.round(Date.UTC(+p[0], p[1] - 1, +p[2], 12) / 864e5); }
  function nextOf(mmdd) { const y = now.getFullYear(); const s = y + '-' + mmdd; return s >= todayStr ? s : (y + 1) + '-' + mmdd; }
  function defaults() {
    const y = now.getFullYear();
    const spring = SPRING[y] && y + '-' + SPRING[y] >= todayStr ? y + '-' + SPRING[y] : SPRING[y + 1] ? (y + 1) + '-' + SPRING[y + 1] : null;
    const list = [['元旦', nextOf('01-01')], ['劳动节', nextOf('05-01')], ['国庆节', nextOf('10-01')]];
    if (spring) list.splice(1, 0, ['春节', spring]);
    return list.map(function (x, i) { return { id: i + 1, name: x[0], date: x[1] }; });
  }
  let items;
  try { items = JSON.parse(localStorage.getItem(KEY)); } catch (e) { items = null; }
  if (!Array.isArray(items)) items = defaults();
  function save() { try { localStorage.setItem(KEY, JSON.stringify(items)); } catch (e) { /* memory only */ } }

  function render() {
    const t = dayNo(todayStr);
    const sorted = items.slice().sort(function (a, b) {
      const da = dayNo(a.date) - t, db = dayNo(b.date) - t;
      // Coming days first, nearest first; then past days, most recent first.
      if ((da >= 0) !== (db >= 0)) return da >= 0 ? -1 : 1;
      return da >= 0 ? da - db : db - da;
    });
    const list = $('list');
    list.innerHTML = '';
    for (const it of sorted) {
      const d = dayNo(it.date) - t;
      const li = document.createElement('li');
      li.innerHTML = '<span class="name"></span><span class="date"></span><span class="days"></span><button type="button">删除</button>';
      li.children[0].textContent = it.name;
      li.children[1].textContent = it.date;
      li.children[2].textContent = d === 0 ? '就是今天' : d > 0 ? '还有 ' + d + ' 天' : '已过 ' + -d + ' 天';
      if (d < 0) li.children[2].classList.add('past');
      li.children[3].setAttribute('aria-label', '删除 ' + it.name);
      li.children[3].addEventListener('click', function () {
        items = items.filter(function (x) { return x !== it; }); save(); render(); $('name').focus();
      });
      list.appendChild(li);
    }
    if (!sorted.length) list.innerHTML = '<li class="muted" style="justify-content:center">还没有事件，在下面添加</li>';
    const first = sorted[0];
    const hero = $('hero');
    if (first) {
      const d = dayNo(first.date) - t;
      hero.innerHTML = '<div class="t"><b></b><span></span></div><div class="n"></div><span>天</span>';
      hero.querySelector('b').textContent = first.name + (d >= 0 ? ' 还有' : ' 已经');
      hero.querySelector('.t span').textContent = '目标日期 ' + first.date;
      hero.querySelector('.n').textContent = Math.abs(d);
    } else hero.innerHTML = '<div class="t"><b>倒数日</b><span>记录重要的日子</span></div>';
  }
  $('today').textContent = '今天 ' + todayStr;
  $('date').value = todayStr;
  $('add').addEventListener('submit', function (e) {
    e.preventDefault();
    const name = $('name').value.trim(), date = $('date').value;
    if (!name) { $('err').textContent = '请填写事件名称'; $('name').focus(); return; }
    if (!/^\d{4}-\d{2}-\d{2}$/.test(date)) { $('err').textContent = '请选择日期'; $('date').focus(); return; }
    $('err').textContent = '';
    items.push({ id: Date.now(), name: name, date: date });
    $('name').value = '';
    save(); render();
  });
  render();
  $('name').focus();
})();
