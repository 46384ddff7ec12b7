// The end time is fixed when a phase starts and the rest is computed from the clock,
// so a throttled background timer cannot make a phase longer.
(function () {
  const MODES = { work: ['专注时间', 25], short: ['短休息', 5], long: ['长休息', 15] };
  const C = 276.46;
  const $ = function (id) { return document.getElementById(id); };
  const KEY = 'nimbo.pomodoro.' + new Date().toDateString();
  const mins = { work: 25, short: 5, long: 15 };
  let mode = 'work', endAt = 0, remain = 25 * 60000, timer = 0, done = 0;
  try { done = +localStorage.getItem(KEY) || 0; } catch (e) { /* counting this session only */ }

  function total() { return mins[mode] * 60000; }
  function draw() {
    const s = Math.ceil(remain / 1000);
    $('left').textContent = String(Math.floor(s / 60)).padStart(2, '0') + ':' + String(s % 60).padStart(2, '0');
    $('arc').style.strokeDashoffset = String(C * (1 - remain / total()));
    $('phase').textContent = MODES[mode][0];
    $('done').textContent = '今日完成 ' + done + ' 个番茄';
    for (const b of $('modes').children) b.setAttribute('aria-pressed', String(b.dataset.m === mode));
    $('start').textContent = timer ? '暂停' : remain < total() ? '继续' : '开始';
    if (document.activeElement !== $('mins')) $('mins').value = mins[mode];
  }
  function beep() {
    try {
      const ac = new (window.AudioContext || window.webkitAudioContext)();
      [0, .35, .7].forEach(function (t) {
        const o = ac.createOscillator(), g = ac.createGain();
        o.frequency.value = 880; o.connect(g); g.connect(ac.destination);
        g.gain.setValueAtTime(.2, ac.currentTime + t); g.gain.exponentialRampToValueAtTime(.001, ac.currentTime + t + .3);
        o.start(ac.currentTime + t); o.stop(ac.currentTime + t + .3);
      });
    } catch (e) { /* no sound device: the page still switches phase */ }
  }
  function stop() { clearInterval(timer); timer = 0; }
  function setMode(m) { stop(); mode = m; remain = total(); draw(); }
  function finish() {
    stop(); beep();
    if (mode === 'work') {
      done++;
      try { localStorage.setItem(KEY, done); } catch (e) { /* ignore */ }
      setMode(done % 4 === 0 ? 'long' : 'short');
    } else setMode('work');
  }
  function tick() {
    remain = Math.max(0, endAt - Date.now());
    if (remain === 0) finish(); else draw();
  }
  $('start').addEventListener('click', function () {
    if (timer) { stop(); remain = Math.max(0, endAt - Date.now()); }
    else { endAt = Date.now() + remain; timer = setInterval(tick, 250); }
    draw();
  });
  $('reset').addEventListener('click', function () { setMode(mode); });
  $('skip').addEventListener('click', function () { stop(); setMode(mode === 'work' ? 'short' : 'work'); });
  $('modes').addEventListener('click', function (e) { const b = e.target.closest('button'); if (b) setMode(b.dataset.m); });
  $('mins').addEventListener('change', function () {
    const v = Math.round(+this.value);
    if (v >= 1 && v <= 120) { mins[mode] = v; setMode(mode); } else this.value = mins[mode];
  });
  draw();
  $('start').focus();
})();
