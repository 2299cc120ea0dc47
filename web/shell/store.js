// The game's store in the browser: IndexedDB database "tenfold", object store "entries" (the key of
// the game's store -> [kind, value], kind "i", "f" or "s") and "meta" ("commit": how many commits
// are in). Every entry is read before the game starts; each commit of the game is queued and written
// in one readwrite transaction with strict durability, whole or not at all. A transaction that fails
// puts its commits back in front of the queue and the game hears of it at its next commit.
(function () {
  const queue = [];
  let db = null, writing = false, problem = "", sent = 0;

  function write() {
    if (writing || !db || queue.length === 0) return;
    const batch = queue.splice(0, queue.length);
    writing = true;
    let tx;
    try {
      tx = db.transaction(["entries", "meta"], "readwrite", { durability: "strict" });
    } catch (e) {
      queue.unshift(...batch);
      writing = false;
      problem = "the browser's storage refused the save: " + e.message;
      return;
    }
    const entries = tx.objectStore("entries");
    for (const c of batch) {
      if (c.clear) entries.clear();
      for (const [key, value] of Object.entries(c.put)) entries.put(value, key);
      for (const key of c.delete) entries.delete(key);
    }
    const last = batch[batch.length - 1].seq;
    tx.objectStore("meta").put(last, "commit");
    tx.oncomplete = () => {
      writing = false;
      store.acknowledged = last;
      write();
    };
    tx.onerror = tx.onabort = () => {
      queue.unshift(...batch);
      writing = false;
      problem = "the browser's storage refused the save" + (tx.error ? ": " + tx.error.name : "");
    };
  }

  const store = {
    entries: {},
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
      write();
      return "";
    },
  };

  function open() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open("tenfold", 1);
      request.onupgradeneeded = () => {
        request.result.createObjectStore("entries");
        request.result.createObjectStore("meta");
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error("the store is held by another tab"));
    });
  }

  function readAll(database) {
    return new Promise((resolve, reject) => {
      const tx = database.transaction(["entries", "meta"], "readonly");
      const out = {};
      const cursor = tx.objectStore("entries").openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        out[String(c.key)] = c.value;
        c.continue();
      };
      const meta = tx.objectStore("meta").get("commit");
      tx.oncomplete = () => resolve({ entries: out, commit: meta.result || 0 });
      tx.onerror = () => reject(tx.error);
    });
  }

  Module.tenfoldStore = store;
  Module.preRun.push(() => {
    Module.addRunDependency("store");
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    open()
      .then((database) => { db = database; return readAll(database); })
      .then(({ entries, commit }) => {
        store.entries = entries;
        store.acknowledged = commit;
        sent = commit;
      })
      .catch((e) => console.warn("tenfold: the browser's storage cannot be opened: " + e.message + "; playing without saving"))
      .finally(() => Module.removeRunDependency("store"));
  });
})();
