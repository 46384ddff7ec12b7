// The draw is decided first, with crypto randomness; the rolling names before it are only show.
(function () {
  const $ = function (id) { return document.getElementById(id); };
  let drawn = [], rolling = false;
  function names() {
    return $('names').value.split('\n').map(function (s) { return s.trim(); })
      .filter(function (s, i, a) { return s && a.indexOf(s) === i; });
  }
  function pool() {
    const all = names();
    if (!$('once').checked) return all;
    const got = new Set(drawn.flat());
    return all.filter(function (s) { return !got.has(s); });
  }
  function rnd(n) { const b = new Uint32Array(1); crypto.getRandomValues(b); return b[0] % n; }
  function info() { $('info').textContent = '共 ' + names().length + ' 人 · 可抽 ' + pool().length + ' 人'; }
  function drawList() {
    const ol = $('picked');
    ol.innerHTML = '';
    drawn.slice().reverse().forEach(function (g, i) {
      const li = document.createElement('li');
      li.innerHTML = '<span></span>';
      li.firstChild.textContent = '第' + (drawn.length - i) + '轮';
      li.appendChild(document.createTextNode(g.join('、')));
      ol.appendChild(li);
    });
  }
  function go() {
    if (rolling) return;
    const p = pool();
    const n = Math.max(1, Math.min(50, Math.round(+$('n').value) || 1));
    if (!p.length) { $('stage').textContent = names().length ? '已全部抽完' : '请先填写名单'; return; }
    const k = Math.min(n, p.length);
    const rest = p.slice(), result = [];
    for (let i = 0; i < k; i++) result.push(rest.splice(rnd(rest.length), 1)[0]);
    rolling = true;
    $('go').disabled = true;
    $('stage').classList.add('rolling');
    let t = 0;
    const timer = setInterval(function () {
      $('stage').textContent = p[Math.floor(Math.random() * p.length)];
      if (++t >= 14) {
        clearInterval(timer);
        rolling = false;
        $('go').disabled = false;
        $('stage').classList.remove('rolling');
        $('stage').textContent = result.join('、');
        $('stage').style.fontSize = result.join('、').length > 10 ? '18px' : '';
        drawn.push(result);
        drawList(); info();
        $('go').focus();
      }
    }, 60);
  }
  $('go').addEventListener('click', go);
  $('clear').addEventListener('click', function () { drawn = []; drawList(); info(); $('stage').textContent = '准备好了吗？'; });
  $('names').addEventListener('input', info);
  $('once').addEventListener('change', info);
  info();
  $('go').focus();
})();
