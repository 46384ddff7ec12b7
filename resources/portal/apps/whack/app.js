// Keys follow the numeric keypad: 7 8 9 is the top row, 1 2 3 the bottom one. Moles come
// faster as the round goes on.
(function () {
  const ROUND = 30;
  const KEYS = ['7', '8', '9', '4', '5', '6', '1', '2', '3'];
  const field = document.getElementById('field');
  const $ = function (id) { return document.getElementById(id); };
  const KEY = 'nimbo.whack.best';
  let best = 0, score = 0, playing = false, endAt = 0, spawnT = 0, tickT = 0;
  try { best = +localStorage.getItem(KEY) || 0; } catch (e) { /* no storage */ }
  const holes = KEYS.map(function (k, i) {
    const b = document.createElement('button');
    b.type = 'button';
    b.setAttribute('aria-label', '洞 ' + k);
    b.innerHTML = '<span class="key">' + k + '</span><span class="mole"><span class="nose"></span></span>';
    b.addEventListener('click', function () { hit(i); });
    field.appendChild(b);
    return { el: b, until: 0, timer: 0 };
  });
  function draw() {
    $('score').textContent = score; $('best').textContent = best;
    $('left').textContent = playing ? Math.ceil((endAt - Date.now()) / 1000) : ROUND;
  }
  function hide(h) { clearTimeout(h.timer); h.el.classList.remove('up', 'hit'); h.until = 0; }
  function spawn() {
    if (!playing) return;
    const free = holes.filter(function (h) { return !h.until; });
    if (free.length) {
      const h = free[Math.floor(Math.random() * free.length)];
      const passed = 1 - (endAt - Date.now()) / (ROUND * 1000);
      const stay = 1100 - 550 * passed;
      h.until = Date.now() + stay;
      h.el.classList.add('up');
      h.timer = setTimeout(function () { hide(h); }, stay);
    }
    spawnT = setTimeout(spawn, 750 - 400 * (1 - (endAt - Date.now()) / (ROUND * 1000)) * Math.random() - 150);
  }
  function hit(i) {
    const h = holes[i];
    if (!playing || !h.el.classList.contains('up') || h.el.classList.contains('hit')) return;
    score++;
    h.el.classList.add('hit');
    clearTimeout(h.timer);
    h.timer = setTimeout(function () { hide(h); }, 200);
    draw();
  }
  function stop() {
    playing = false;
    clearTimeout(spawnT); clearInterval(tickT);
    holes.forEach(hide);
    const rec = score > best;
    if (rec) { best = score; try { localStorage.setItem(KEY, best); } catch (e) { /* ignore */ } }
    $('msg').textContent = '时间到！得分 ' + score + (rec ? '，新纪录！' : '');
    $('start').textContent = '再来一局';
    draw();
  }
  function start() {
    if (playing) return;
    score = 0; playing = true; endAt = Date.now() + ROUND * 1000;
    $('msg').textContent = '加油！';
    $('start').textContent = '进行中';
    tickT = setInterval(function () { if (Date.now() >= endAt) stop(); else draw(); }, 200);
    draw();
    spawn();
  }
  $('start').addEventListener('click', start);
  document.addEventListener('keydown', function (e) {
    const i = KEYS.indexOf(e.key);
    if (i >= 0) { e.preventDefault(); hit(i); }
  });
  draw();
  $('start').focus();
})();
