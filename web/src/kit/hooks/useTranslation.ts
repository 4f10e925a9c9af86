// The components' translation hook: the `t` of the nearest i18next instance (a provider's,
// else react-i18next's own) in its default namespace. Every component of an instance shares
// one subscription and one snapshot; react-i18next's hook set up a fixed `t`, options and a
// copy of the instance in each component it mounted in, which a board's hundreds of
// controls paid for. Suspends until the instance has its table; `t` is new after each
// change of language, and keeps the texts it was asked for by key and fallback text alone
// (a board draws the same labels hundreds of times; the tables do not change in between).
// With no instance at all (a test that sets none up), `t` answers the text given with the
// key, else the key.

import type { i18n as I18n, TFunction } from "i18next";
import { useContext, useSyncExternalStore } from "react";
import { getI18n, I18nContext } from "react-i18next";
import { remembered } from "../remembered";

export interface Translation {
  t: TFunction;
  i18n: I18n;
  ready: boolean;
}

interface TranslationStore {
  subscribe: (listener: () => void) => () => void;
  snapshot: () => Translation;
  /** Settles once the instance is ready (the same promise while it is not). */
  whenReady: () => Promise<void>;
}

const namespaceOf = (i18n: I18n) => (typeof i18n.options.defaultNS === "string" ? i18n.options.defaultNS : "translation");

/** The fixed `t`, answering calls by key and fallback text alone from what it answered before. */
function rememberingT(fixed: TFunction): TFunction {
  const call = fixed as unknown as (...values: unknown[]) => unknown;
  const texts = new Map<string, string>();
  const t = (...args: unknown[]) => {
    const [key, fallback] = args;
    if (args.length > 2 || typeof key !== "string" || (fallback !== undefined && typeof fallback !== "string")) return call(...args);
    const id = fallback === undefined ? key : `${key}\u0000${fallback}`;
    let text = texts.get(id);
    if (text === undefined) {
      text = String(call(key, fallback));
      texts.set(id, text);
    }
    return text;
  };
  return t as unknown as TFunction;
}

const isReady = (i18n: I18n) => Boolean(i18n.isInitialized || i18n.initializedStoreOnce) && i18n.hasLoadedNamespace(namespaceOf(i18n));

function createStore(i18n: I18n): TranslationStore {
  let current: Translation | null = null;
  let pending: Promise<void> | null = null;
  // Once ready, an instance stays so until its language changes (to a table it has loaded).
  const snapshot = () => {
    if (current?.ready) return current;
    const ready = isReady(i18n);
    if (current === null || ready) current = { t: rememberingT(i18n.getFixedT(i18n.language, namespaceOf(i18n))), i18n, ready };
    return current;
  };
  const subscribe = (listener: () => void) => {
    const changed = () => {
      current = null;
      listener();
    };
    i18n.on("languageChanged", changed);
    return () => i18n.off("languageChanged", changed);
  };
  const whenReady = () => {
    pending ??= new Promise<void>((resolve) => {
      const load = () => void i18n.loadNamespaces(namespaceOf(i18n), () => resolve());
      if (i18n.isInitialized) return load();
      const initialised = () => {
        i18n.off("initialized", initialised);
        load();
      };
      i18n.on("initialized", initialised);
    }).finally(() => {
      pending = null;
      current = null;
    });
    return pending;
  };
  return { subscribe, snapshot, whenReady };
}

const fallbackText = (key: unknown, fallback?: unknown) => {
  if (typeof fallback === "string") return fallback;
  const given = (fallback as { defaultValue?: unknown } | undefined)?.defaultValue;
  return typeof given === "string" ? given : Array.isArray(key) ? String(key[key.length - 1]) : String(key);
};

const noInstance: Translation = { t: fallbackText as unknown as TFunction, i18n: {} as I18n, ready: true };
const noStore: TranslationStore = { subscribe: () => () => {}, snapshot: () => noInstance, whenReady: () => Promise.resolve() };

const stores = new WeakMap<I18n, TranslationStore>();

const storeOf = (i18n: I18n | undefined): TranslationStore => (i18n ? remembered(stores, i18n, createStore) : noStore);

export function useTranslation(): Translation {
  const store = storeOf(useContext(I18nContext)?.i18n ?? getI18n());
  const translation = useSyncExternalStore(store.subscribe, store.snapshot);
  if (!translation.ready) throw store.whenReady();
  return translation;
}
