(function () {
  const tabs = document.getElementById('tabs');
  const val = document.getElementById('val');
  const from = document.getElementById('from');
  const to = document.getElementById('to');
  const result = document.getElementById('result');
  const all = document.getElementById('all');
  let cat = 'length';

  function fill() {
    from.innerHTML = ''; to.innerHTML = '';
    UNITS[cat].units.forEach(function (u, i) {
      from.add(new Option(u[0], i)); to.add(new Option(u[0], i));
    });
    to.selectedIndex = 1;
    for (const b of tabs.children) b.setAttribute('aria-selected', String(b.dataset.cat === cat));
    update();
  }
  function update() {
    const v = parseFloat(val.value.replace(/,/g, ''));
    all.innerHTML = '';
    if (isNaN(v)) { result.textContent = '请输入数字'; return; }
    const f = +from.value, t = +to.value;
    result.textContent = fmt(v) + ' ' + UNITS[cat].units[f][0] + ' = ' +
      fmt(convert(cat, f, t, v)) + ' ' + UNITS[cat].units[t][0];
    UNITS[cat].units.forEach(function (u, i) {
      if (i === f) return;
      const d = document.createElement('div');
      d.innerHTML = '<span></span><span></span>';
      d.firstChild.textContent = fmt(convert(cat, f, i, v));
      d.lastChild.textContent = u[0];
      all.appendChild(d);
    });
  }
  for (const key of Object.keys(UNITS)) {
    const b = document.createElement('button');
    b.type = 'button'; b.role = 'tab'; b.dataset.cat = key; b.textContent = UNITS[key].name;
    b.addEventListener('click', function () { cat = key; fill(); });
    tabs.appendChild(b);
  }
  document.getElementById('swap').addEventListener('click', function () {
    const f = from.value; from.value = to.value; to.value = f; update();
  });
  val.addEventListener('input', update);
  from.addEventListener('change', update);
  to.addEventListener('change', update);
  fill();
  val.focus(); val.select();
})();
