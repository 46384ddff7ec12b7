// Time is measured with performance.now(), never by counting timer ticks, which drift
// when the window is in the background.
(function () {
  const timeEl = document.getElementById('time');
  const lapNow = document.getElementById('lapnow');
  const startB = document.getElementById('start');
  const lapB = document.getElementById('lap');
  const resetB = document.getElementById('reset');
  const lapsEl = document.getElementById('laps');
  let running = false, base = 0, since = 0, laps = [], frame = 0;

  function elapsed() { return base + (running ? performance.now() - since : 0); }
  function fmt(ms) {
    const cs = Math.floor(ms / 10), s = Math.floor(cs / 100), m = Math.floor(s / 60), h = Math.floor(m / 60);
    const p = function (n) { return String(n).padStart(2, '0'); };
    return { main: (h ? h + ':' + p(m % 60) : p(m)) + ':' + p(s % 60), cs: '.' + p(cs % 100) };
  }
  function draw() {
    const t = elapsed(), f = fmt(t);
    timeEl.firstChild.nodeValue = f.main;
    timeEl.lastChild.textContent = f.cs;
    const lastSum = laps.reduce(function (a, b) { return a + b; }, 0);
    lapNow.textContent = laps.length ? '第 ' + (laps.length + 1) + ' 圈 ' + fmt(t - lastSum).main + fmt(t - lastSum).cs : '';
    if (running) frame = requestAnimationFrame(draw);
  }
  function drawLaps() {
    lapsEl.innerHTML = '';
    if (!laps.length) { lapsEl.innerHTML = '<li class="empty">按“计次”记录每一圈</li>'; return; }
    const min = Math.min.apply(null, laps), max = Math.max.apply(null, laps);
    let sum = 0;
    const items = laps.map(function (l, i) {
      sum += l;
      const li = document.createElement('li');
      if (laps.length > 2 && l === min) li.className = 'best';
      if (laps.length > 2 && l === max) li.className = 'worst';
      const a = fmt(l), b = fmt(sum);
      li.innerHTML = '<span></span><span></span><span></span>';
      li.children[0].textContent = '第 ' + (i + 1) + ' 圈';
      li.children[1].textContent = a.main + a.cs;
      li.children[2].textContent = b.main + b.cs;
      return li;
    });
    for (const li of items.reverse()) lapsEl.appendChild(li);
  }
  function toggle() {
    if (running) { base = elapsed(); running = false; cancelAnimationFrame(frame); }
    else { since = performance.now(); running = true; frame = requestAnimationFrame(draw); }
    startB.textContent = running ? '暂停' : '继续';
    lapB.disabled = !running;
    resetB.disabled = running;
    draw();
  }
  function lap() {
    if (!running) return;
    const sum = laps.reduce(function (a, b) { return a + b; }, 0);
    laps.push(elapsed() - sum);
    drawLaps();
  }
  function reset() {
    if (running) return;
    base = 0; laps = [];
    startB.textContent = '开始';
    resetB.disabled = true;
    draw(); drawLaps();
  }
  startB.addEventListener('click', toggle);
  lapB.addEventListener('click', lap);
  resetB.addEventListener('click', reset);
  document.addEventListener('keydown', function (e) {
    if (e.target.tagName === 'BUTTON' && (e.key === ' ' || e.key === 'Enter')) return;
    if (e.key === ' ') { e.preventDefault(); toggle(); }
    else if (e.key === 'l' || e.key === 'L') lap();
    else if (e.key === 'r' || e.key === 'R') reset();
  });
  drawLaps();
  startB.focus();
})();
