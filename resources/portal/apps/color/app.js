(function () {
  const $ = function (id) { return document.getElementById(id); };
  const PRESETS = ['#1E7BE0', '#14B8A6', '#22C55E', '#F59E0B', '#F97316', '#EF4444', '#EC4899', '#8B5CF6', '#1F2D3D', '#FFFFFF'];
  let rgb = [30, 123, 224], hsl = rgbToHsl(30, 123, 224);

  // from: which control changed, so its own text is not rewritten while being typed in.
  function set(newRgb, from, newHsl) {
    rgb = newRgb;
    hsl = newHsl || rgbToHsl(rgb[0], rgb[1], rgb[2]);
    const hex = toHex(rgb);
    $('swatch').style.background = hex;
    $('swatch').style.color = hsl[2] > 60 ? '#1f2d3d' : '#fff';
    $('swatch').textContent = hex;
    if (from !== 'native') $('native').value = hex.toLowerCase();
    if (from !== 'hex') $('hex').value = hex;
    if (from !== 'rgb') $('rgb').value = 'rgb(' + rgb.join(', ') + ')';
    if (from !== 'hsl') $('hsl').value = 'hsl(' + hsl[0] + ', ' + hsl[1] + '%, ' + hsl[2] + '%)';
    $('sh').value = hsl[0]; $('ss').value = hsl[1]; $('sl').value = hsl[2];
    $('oh').textContent = hsl[0] + '°'; $('os').textContent = hsl[1] + '%'; $('ol').textContent = hsl[2] + '%';
    ['hex', 'rgb', 'hsl'].forEach(function (k) { $(k).classList.remove('bad'); });
  }
  $('native').addEventListener('input', function () { set(parseHex(this.value), 'native'); });
  [['hex', parseHex], ['rgb', parseRgb], ['hsl', parseHsl]].forEach(function (p) {
    $(p[0]).addEventListener('input', function () {
      const v = p[1](this.value);
      if (!v) { this.classList.add('bad'); return; }
      if (p[0] === 'hsl') set(hslToRgb(v[0], v[1], v[2]), 'hsl', v); else set(v, p[0]);
    });
    $(p[0]).addEventListener('blur', function () { set(rgb, null, hsl); });
  });
  ['sh', 'ss', 'sl'].forEach(function (id) {
    $(id).addEventListener('input', function () {
      const h = [+$('sh').value, +$('ss').value, +$('sl').value];
      set(hslToRgb(h[0], h[1], h[2]), 'slider', h);
    });
  });
  document.querySelectorAll('[data-copy]').forEach(function (b) {
    b.addEventListener('click', function () {
      const t = $(b.dataset.copy).value;
      if (navigator.clipboard) navigator.clipboard.writeText(t).then(function () { $('msg').textContent = '已复制 ' + t; }, function () {});
    });
  });
  $('random').addEventListener('click', function () {
    set([0, 0, 0].map(function () { return Math.floor(Math.random() * 256); }), null);
  });
  for (const c of PRESETS) {
    const b = document.createElement('button');
    b.type = 'button'; b.style.background = c; b.title = c; b.setAttribute('aria-label', c);
    b.addEventListener('click', function () { set(parseHex(c), null); });
    $('presets').appendChild(b);
  }
  set(rgb, null);
  $('hex').focus();
})();
