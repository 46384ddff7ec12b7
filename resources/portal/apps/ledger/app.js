// Amounts are stored in fen (integer cents) so totals never pick up floating-point dust.
(function () {
  const KEY = 'nimbo.ledger.items';
  const CATS = { out: ['餐饮', '交通', '购物', '住房', '娱乐', '医疗', '教育', '其他'], in: ['工资', '奖金', '理财', '兼职', '红包', '其他'] };
  const $ = function (id) { return document.getElementById(id); };
  let items, type = 'out';
  try { items = JSON.parse(localStorage.getItem(KEY)); } catch (e) { items = null; }
  if (!Array.isArray(items)) items = [];
  function save() { try { localStorage.setItem(KEY, JSON.stringify(items)); } catch (e) { $('err').textContent = '无法保存到本机'; } }
  const yuan = function (fen) { return (fen / 100).toLocaleString('zh-CN', { minimumFractionDigits: 2, maximumFractionDigits: 2 }); };
  const today = function () { const d = new Date(); return d.getFullYear() + '-' + String(d.getMonth() + 1).padStart(2, '0') + '-' + String(d.getDate()).padStart(2, '0'); };

  function fillCats() {
    $('cat').innerHTML = '';
    for (const c of CATS[type]) $('cat').add(new Option(c, c));
    for (const b of $('type').children) b.setAttribute('aria-pressed', String(b.dataset.t === type));
  }
  function fillMonths() {
    const keep = $('month').value;
    const months = Array.from(new Set(items.map(function (x) { return x.date.slice(0, 7); }).concat([today().slice(0, 7)]))).sort().reverse();
    $('month').innerHTML = '';
    $('month').add(new Option('全部月份', ''));
    for (const m of months) $('month').add(new Option(m.replace('-', '年') + '月', m));
    $('month').value = months.indexOf(keep) >= 0 || keep === '' ? keep : today().slice(0, 7);
  }
  function render() {
    const m = $('month').value;
    const shown = items.filter(function (x) { return !m || x.date.slice(0, 7) === m; })
      .sort(function (a, b) { return a.date < b.date ? 1 : a.date > b.date ? -1 : b.id - a.id; });
    let tin = 0, tout = 0;
    for (const x of shown) { if (x.type === 'in') tin += x.fen; else tout += x.fen; }
    $('tin').textContent = yuan(tin); $('tout').textContent = yuan(tout);
    $('tbal').textContent = yuan(tin - tout);
    $('tbal').className = tin - tout < 0 ? 'out' : '';
    const list = $('list');
    list.innerHTML = '';
    if (!shown.length) list.innerHTML = '<li class="empty">还没有账目，记下第一笔吧</li>';
    for (const x of shown) {
      const li = document.createElement('li');
      li.innerHTML = '<span class="muted"></span><span></span><span class="note"></span><span class="amt"></span><button type="button">删除</button>';
      li.children[0].textContent = x.date.slice(5);
      li.children[1].textContent = x.cat;
      li.children[2].textContent = x.note;
      li.children[3].textContent = (x.type === 'in' ? '+' : '-') + yuan(x.fen);
      li.children[3].classList.add(x.type === 'in' ? 'in' : 'out');
      li.children[4].setAttribute('aria-label', '删除 ' + x.cat + ' ' + yuan(x.fen));
      li.children[4].addEventListener('click', function () {
        items = items.filter(function (y) { return y !== x; }); save(); fillMonths(); render(); $('amt').focus();
      });
      list.appendChild(li);
    }
  }
  $('type').addEventListener('click', function (e) {
    const b = e.target.closest('button');
    if (b) { type = b.dataset.t; fillCats(); }
  });
  $('form').addEventListener('submit', function (e) {
    e.preventDefault();
    const v = $('amt').value.trim();
    if (!/^\d+(\.\d{1,2})?$/.test(v) || +v <= 0) { $('err').textContent = '请输入大于 0 的金额（最多两位小数）'; $('amt').focus(); return; }
    if (+v > 1e9) { $('err').textContent = '金额太大了'; $('amt').focus(); return; }
    $('err').textContent = '';
    const fen = Math.round(parseFloat(v) * 100);
    items.push({ id: Date.now(), type: type, cat: $('cat').value, fen: fen, note: $('note').value.trim(), date: today() });
    $('amt').value = ''; $('note').value = '';
    save();
    $('month').value = today().slice(0, 7);
    fillMonths(); render();
    $('amt').focus();
  });
  $('month').addEventListener('change', render);
  fillCats(); fillMonths(); $('month').value = today().slice(0, 7); render();
  $('amt').focus();
})();
