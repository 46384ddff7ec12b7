// Items live in localStorage as one JSON array; a broken stored value starts a fresh list
// instead of breaking the page.
(function () {
  const KEY = 'nimbo.todo.items';
  const list = document.getElementById('list');
  const input = document.getElementById('new');
  let items = [], filter = 'all';

  try { items = JSON.parse(localStorage.getItem(KEY)) || []; if (!Array.isArray(items)) items = []; }
  catch (e) { items = []; }
  function save() { try { localStorage.setItem(KEY, JSON.stringify(items)); } catch (e) { /* kept in memory */ } }

  function button(text, cls, fn) {
    const b = document.createElement('button');
    b.type = 'button'; b.textContent = text; if (cls) b.className = cls;
    b.addEventListener('click', fn);
    return b;
  }
  function render(focusId, focusWhat) {
    list.innerHTML = '';
    const shown = items.filter(function (it) { return filter === 'all' || (filter === 'done') === it.done; });
    if (!shown.length) {
      list.innerHTML = '<li class="empty">' + (items.length ? '这里没有事项' : '还没有待办事项，先添加一条吧') + '</li>';
    }
    for (const it of shown) {
      const li = document.createElement('li');
      if (it.done) li.className = 'done';
      const span = document.createElement('span');
      span.textContent = it.text;
      const toggle = button(it.done ? '撤销' : '完成', it.done ? '' : 'primary', function () {
        it.done = !it.done; save(); render(it.id, 'toggle');
      });
      const del = button('删除', 'danger', function () {
        items = items.filter(function (x) { return x !== it; }); save(); render(); input.focus();
      });
      li.append(span, toggle, del);
      list.appendChild(li);
      if (it.id === focusId) (focusWhat === 'toggle' ? toggle : del).focus();
    }
    const open = items.filter(function (it) { return !it.done; }).length;
    document.getElementById('count').textContent = '未完成 ' + open + ' / 共 ' + items.length;
    // Keep focus somewhere sensible when the toggled item left the filtered view.
    if (focusId && !list.contains(document.activeElement)) input.focus();
  }
  document.getElementById('add').addEventListener('submit', function (e) {
    e.preventDefault();
    const text = input.value.trim();
    if (!text) { input.focus(); return; }
    items.unshift({ id: Date.now() + Math.random(), text: text, done: false });
    input.value = '';
    save(); render();
  });
  document.getElementById('filters').addEventListener('click', function (e) {
    const b = e.target.closest('button');
    if (!b) return;
    filter = b.dataset.f;
    for (const x of this.children) x.setAttribute('aria-pressed', String(x === b));
    render();
  });
  document.getElementById('purge').addEventListener('click', function () {
    items = items.filter(function (it) { return !it.done; }); save(); render();
  });
  render();
  input.focus();
})();
