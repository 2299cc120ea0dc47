// The game's store in the browser: IndexedDB database "tenfold", object store "entries" (the key of
// the game's store -> [kind, value], kind "i", "f" or "s") and "meta" ("commit": how many commits
// are in). Every entry is read before the game starts; each commit of the game is queued and written
// in one readwrite transaction with strict durability, whole or not at all. A transaction that fails
// puts its commits back in front of the queue and the game hears of it at its next commit.
// "backups" keeps the newest five whole copies of what was committed ({seq, moment, entries}, by
// seq), "aside" a damaged store's entries that the game set aside when it started from a backup.
(function () {
  const queue = [];
  let db = null, writing = false, problem = "", sent = 0, inflight = [];

  function write() {
    if (writing || !db || queue.length === 0) return;
    const batch = queue.splice(0, queue.length);
    writing = true;
    inflight = batch;
    let tx;
    try {
      tx = db.transaction(["entries", "meta", "aside"], "readwrite", { durability: "strict" });
    } catch (e) {
      queue.unshift(...batch);
      writing = false;
      problem = "the browser's storage refused the save: " + e.message;
      return;
    }
    const entries = tx.objectStore("entries");
    for (const c of batch) {
      if (c.aside) tx.objectStore("aside").put(c.aside.entries, c.aside.name);
      if (c.clear) entries.clear();
      for (const [key, value] of Object.entries(c.put)) entries.put(value, key);
      for (const key of c.delete) entries.delete(key);
    }
    const last = batch[batch.length - 1].seq;
    tx.objectStore("meta").put(last, "commit");
    tx.oncomplete = () => {
      writing = false;
      inflight = [];
      store.acknowledged = last;
      const journal = readJournal();
      if (journal.length && journal[journal.length - 1].seq <= last) localStorage.removeItem(JOURNAL);
      write();
    };
    tx.onerror = tx.onabort = () => {
      inflight = [];
      queue.unshift(...batch);
      writing = false;
      problem = "the browser's storage refused the save" + (tx.error ? ": " + tx.error.name : "");
    };
  }

  // A page that goes away (a reload, a closed tab) cannot wait for its last transaction: the
  // commits not yet acknowledged are also written at once, in one piece, to localStorage, and the
  // next start puts them into the database before the game reads it.
  const JOURNAL = "tenfold-journal";
  function readJournal() {
    try {
      const list = JSON.parse(localStorage.getItem(JOURNAL) || "[]");
      return Array.isArray(list) ? list.filter((c) => c && Number.isInteger(c.seq) && c.put && Array.isArray(c.delete)) : [];
    } catch (e) {
      return [];
    }
  }

  const KEPT = 5;
  let backupProblem = "";
  // Backups let go in this page's life: one the player chose can still be gone back to after the
  // game's quit took a newer one.
  let dropped = [];

  const store = {
    entries: {},
    backups: [],  // newest first, as read at start-up and taken since
    loaded: "[]",  // the entries as read at start-up, as sorted JSON (for tests)
    acknowledged: 0,  // the last commit the browser has made durable
    // Takes a commit for the next transaction; the reason when the last transaction failed.
    commit(changes) {
      if (problem) {
        const reason = problem;
        problem = "";
        setTimeout(write, 0);
        return reason;
      }
      changes.seq = ++sent;
      queue.push(changes);
      // What a game started again in this page (after a hidden tab) opens.
      if (changes.clear) store.entries = {};
      Object.assign(store.entries, changes.put);
      for (const key of changes.delete) delete store.entries[key];
      write();
      return "";
    },
    // Keeps a copy of what the game has committed as the newest backup; the oldest beyond five go.
    // The reason when the browser refused the last one.
    backup(moment) {
      if (!db) return "the browser's storage is not open";
      if (backupProblem) {
        const reason = backupProblem;
        backupProblem = "";
        return reason;
      }
      const taken = { seq: (store.backups.length ? store.backups[0].seq : 0) + 1, moment, entries: structuredClone(store.entries) };
      store.backups.unshift(taken);
      const gone = store.backups.splice(KEPT);
      dropped = [...gone, ...dropped].slice(0, KEPT);
      try {
        const tx = db.transaction(["backups"], "readwrite", { durability: "strict" });
        const backups = tx.objectStore("backups");
        backups.put(taken, taken.seq);
        for (const b of gone) backups.delete(b.seq);
        tx.onerror = tx.onabort = () => { backupProblem = "the browser's storage refused the backup" + (tx.error ? ": " + tx.error.name : ""); };
      } catch (e) {
        return "the browser's storage refused the backup: " + e.message;
      }
      return "";
    },
    // Sets the entries aside under `name` and starts from backup `seq` (0: a new game), in the next
    // transaction. With `chosen` (the player's choice) a backup that is not there changes nothing
    // and gives false.
    restore(seq, name, chosen = false) {
      const backup = store.backups.find((b) => b.seq === seq) || dropped.find((b) => b.seq === seq);
      if (chosen && !backup) return false;
      const put = backup ? structuredClone(backup.entries) : {};
      const changes = { clear: true, put, delete: [], aside: { name, entries: store.entries }, seq: ++sent };
      store.entries = structuredClone(put);
      store.restored = { seq, aside: name };
      queue.push(changes);
      write();
      return true;
    },
    // Called as the page goes away.
    keepUnacknowledged() {
      const open = [...inflight, ...queue].filter((c) => c.seq > store.acknowledged);
      if (!open.length) return;
      try {
        localStorage.setItem(JOURNAL, JSON.stringify(open));
      } catch (e) {
        console.warn("tenfold: the last save could not be kept: " + e.message);
      }
    },
  };

  function open() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open("tenfold", 2);
      request.onupgradeneeded = (event) => {
        if (event.oldVersion < 1) {
          request.result.createObjectStore("entries");
          request.result.createObjectStore("meta");
        }
        request.result.createObjectStore("backups");
        request.result.createObjectStore("aside");
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error("the store is held by another tab"));
    });
  }

  function readAll(database) {
    return new Promise((resolve, reject) => {
      const tx = database.transaction(["entries", "meta", "backups"], "readonly");
      const out = {};
      const backups = tx.objectStore("backups").getAll();
      const cursor = tx.objectStore("entries").openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        out[String(c.key)] = c.value;
        c.continue();
      };
      const meta = tx.objectStore("meta").get("commit");
      tx.oncomplete = () => resolve({ entries: out, commit: meta.result || 0,
        backups: (backups.result || []).filter((b) => b && Number.isInteger(b.seq)).sort((a, b) => b.seq - a.seq) });
      tx.onerror = () => reject(tx.error);
    });
  }

  Module.tenfoldStore = store;
  Module.preRun.push(() => {
    Module.addRunDependency("store");
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    open()
      .then((database) => { db = database; return readAll(database); })
      .then(({ entries, commit, backups }) => {
        store.backups = backups;
        // Commits of a page that went away before its transaction ended, applied in order.
        for (const c of readJournal()) {
          if (c.seq <= commit) continue;
          if (c.clear) for (const k of Object.keys(entries)) delete entries[k];
          Object.assign(entries, c.put);
          for (const k of c.delete) delete entries[k];
          commit = c.seq;
          queue.push(c);
        }
        store.entries = entries;
        store.loaded = JSON.stringify(Object.keys(entries).sort().map((k) => [k, entries[k]]));
        store.acknowledged = commit;
        sent = commit;
        write();
      })
      .catch((e) => console.warn("tenfold: the browser's storage cannot be opened: " + e.message + "; playing without saving"))
      .finally(() => Module.removeRunDependency("store"));
  });
})();
