(function () {
  const $ = function (id) { return document.getElementById(id); };
  let way = 'pi';
  for (const y of [1, 2, 3, 5, 10, 15, 20, 25, 30]) $('yrs').add(new Option(y + ' 年（' + y * 12 + ' 期）', y));
  $('yrs').value = '30';
  const money = function (x) { return x.toLocaleString('zh-CN', { minimumFractionDigits: 2, maximumFractionDigits: 2 }); };
  function update() {
    const p = parseFloat($('amt').value) * 10000, n = +$('yrs').value * 12, rate = parseFloat($('rate').value);
    const plan = $('plan');
    plan.innerHTML = '';
    if (!(p > 0) || !(rate >= 0 && rate <= 30)) {
      $('month').textContent = $('interest').textContent = $('total').textContent = '--';
      $('note').textContent = '请输入大于 0 的金额和 0 - 30 之间的利率';
      return;
    }
    const r = loanPlan(p, n, rate, way);
    $('month').textContent = money(r.rows[0].pay);
    $('monthlabel').textContent = way === 'pi' ? '每月月供（元）' : '首月月供（元）';
    $('interest').textContent = money(r.interest);
    $('total').textContent = money(r.total);
    $('note').textContent = way === 'pi' ? '每月还款金额相同' : '此后每月递减约 ' + money(r.rows[0].pay - r.rows[1 % n].pay) + ' 元';
    const head = document.createElement('li');
    head.innerHTML = '<span>期数</span><span>月供</span><span>本金</span><span>利息</span><span>剩余本金</span>';
    plan.appendChild(head);
    const frag = document.createDocumentFragment();
    for (const x of r.rows) {
      const li = document.createElement('li');
      [x.k, money(x.pay), money(x.principal), money(x.interest), money(x.left)].forEach(function (t) {
        const s = document.createElement('span'); s.textContent = t; li.appendChild(s);
      });
      frag.appendChild(li);
    }
    plan.appendChild(frag);
  }
  ['amt', 'rate'].forEach(function (id) { $(id).addEventListener('input', update); });
  $('yrs').addEventListener('change', update);
  $('way').addEventListener('click', function (e) {
    const b = e.target.closest('button');
    if (!b) return;
    way = b.dataset.w;
    for (const x of this.children) x.setAttribute('aria-pressed', String(x === b));
    update();
  });
  // The plan list scrolls with the arrow keys when it has focus.
  $('plan').addEventListener('keydown', function (e) {
    const d = { ArrowDown: 20, ArrowUp: -20, PageDown: 150, PageUp: -150 }[e.key];
    if (d) { e.preventDefault(); this.scrollTop += d; }
  });
  update();
  $('amt').focus();
})();
