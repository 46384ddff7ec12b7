// Times come from Intl with named time zones, so summer time is right in every city
// without tables of our own.
(function () {
  const CITIES = [
    ['北京', 'Asia/Shanghai'], ['东京', 'Asia/Tokyo'], ['新加坡', 'Asia/Singapore'],
    ['迪拜', 'Asia/Dubai'], ['莫斯科', 'Europe/Moscow'], ['巴黎', 'Europe/Paris'],
    ['伦敦', 'Europe/London'], ['纽约', 'America/New_York'], ['洛杉矶', 'America/Los_Angeles'],
    ['悉尼', 'Australia/Sydney'],
  ];
  const WEEK = ['日', '一', '二', '三', '四', '五', '六'];
  const list = document.getElementById('list');
  let current = 0;

  const ticks = document.getElementById('ticks');
  for (let i = 0; i < 60; i++) {
    const l = document.createElementNS('http://www.w3.org/2000/svg', 'line');
    const big = i % 5 === 0;
    l.setAttribute('y1', -88); l.setAttribute('y2', big ? -76 : -83);
    l.setAttribute('stroke', big ? '#1f2d3d' : '#b8c4d2'); l.setAttribute('stroke-width', big ? 3 : 1);
    l.setAttribute('transform', 'rotate(' + i * 6 + ')');
    ticks.appendChild(l);
  }

  // The parts of "now" as seen in a time zone.
  function partsIn(zone, now) {
    const f = new Intl.DateTimeFormat('en-US', { timeZone: zone, hourCycle: 'h23', year: 'numeric',
      month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric', second: 'numeric', weekday: 'short' });
    const p = {};
    for (const x of f.formatToParts(now)) p[x.type] = x.value;
    const wd = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'].indexOf(p.weekday);
    return { y: +p.year, mo: +p.month, d: +p.day, h: +p.hour % 24, mi: +p.minute, s: +p.second, wd };
  }
  // Offset from Beijing in hours, for the small note beside each city.
  function diff(zone, now) {
    const a = partsIn(zone, now), b = partsIn('Asia/Shanghai', now);
    const ta = Date.UTC(a.y, a.mo - 1, a.d, a.h, a.mi), tb = Date.UTC(b.y, b.mo - 1, b.d, b.h, b.mi);
    const h = Math.round((ta - tb) / 360000) / 10;
    return h === 0 ? '同北京' : (h > 0 ? '+' : '') + h + ' 小时';
  }
  const pad = function (n) { return String(n).padStart(2, '0'); };

  const rows = CITIES.map(function (c, i) {
    const b = document.createElement('button');
    b.type = 'button';
    b.innerHTML = '<span><span></span><small></small></span><b></b>';
    b.querySelector('span span').textContent = c[0];
    b.addEventListener('click', function () { current = i; tick(); });
    list.appendChild(b);
    return b;
  });

  function tick() {
    const now = new Date();
    CITIES.forEach(function (c, i) {
      const p = partsIn(c[1], now);
      rows[i].querySelector('b').textContent = pad(p.h) + ':' + pad(p.mi);
      rows[i].querySelector('small').textContent = diff(c[1], now);
      rows[i].setAttribute('aria-pressed', String(i === current));
    });
    const p = partsIn(CITIES[current][1], now);
    document.getElementById('city').textContent = CITIES[current][0];
    document.getElementById('digital').textContent = pad(p.h) + ':' + pad(p.mi) + ':' + pad(p.s);
    document.getElementById('date').textContent = p.y + '年' + p.mo + '月' + p.d + '日 星期' + WEEK[p.wd];
    document.getElementById('h').setAttribute('transform', 'rotate(' + ((p.h % 12) * 30 + p.mi / 2) + ')');
    document.getElementById('m').setAttribute('transform', 'rotate(' + (p.mi * 6 + p.s / 10) + ')');
    document.getElementById('s').setAttribute('transform', 'rotate(' + p.s * 6 + ')');
  }
  tick();
  setInterval(tick, 1000);
  rows[0].focus();
})();
