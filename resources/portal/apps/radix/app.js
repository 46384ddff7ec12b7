(function () {
  const val = document.getElementById('val');
  const base = document.getElementById('base');
  const outs = document.getElementById('outs');
  const err = document.getElementById('err');
  const msg = document.getElementById('msg');
  const NAMES = { 2: '二进制', 8: '八进制', 10: '十进制', 16: '十六进制' };
  for (let b = 2; b <= 36; b++) base.add(new Option(NAMES[b] || b + ' 进制', b));
  base.value = '10';

  const rows = [2, 8, 10, 16, 0].map(function (b) {
    const r = document.createElement('div');
    r.className = 'row';
    let label;
    if (b) { label = document.createElement('label'); label.textContent = NAMES[b]; }
    else {
      // The last row shows any base the user picks.
      label = document.createElement('select');
      label.setAttribute('aria-label', '其他进制');
      for (let k = 3; k <= 36; k++) if (!NAMES[k]) label.add(new Option(k + ' 进制', k));
      label.value = '36';
      label.addEventListener('change', update);
    }
    const out = document.createElement('output');
    const copy = document.createElement('button');
    copy.type = 'button'; copy.textContent = '复制';
    copy.addEventListener('click', function () {
      const t = out.dataset.raw || '';
      if (navigator.clipboard) navigator.clipboard.writeText(t).then(function () { msg.textContent = '已复制'; }, function () {});
    });
    r.append(label, out, copy);
    outs.appendChild(r);
    return { b: b, label: label, out: out };
  });
  function update() {
    const v = parseRadix(val.value, +base.value);
    err.textContent = v === null && val.value.trim() ? '不是有效的' + (NAMES[base.value] || base.value + ' 进制') + '数' : '';
    msg.textContent = '';
    for (const r of rows) {
      const b = r.b || +r.label.value;
      const raw = v === null ? '' : formatRadix(v, b);
      r.out.dataset.raw = raw;
      r.out.textContent = r.b ? group(raw, b) : raw;
      r.out.title = raw;
    }
  }
  val.addEventListener('input', update);
  base.addEventListener('change', update);
  update();
  val.focus(); val.select();
})();
