import i18next from "i18next";
import { http, HttpResponse } from "msw";
import { afterEach, describe, expect, it } from "vitest";
import { server } from "../../test/server";
import { languageLabel, normaliseLanguageTag, supportedLanguageOf, translationTablePath } from "./languages";
import { translationPreloadSnippet } from "../../../build/static-site";
import { setUpTranslations } from "./translations";

const TABLES: Record<string, Record<string, string>> = {
  "pt-BR": { save: "Salvar" },
  en: { save: "Save" },
};

/** Serves the two tables and records every table address the loader asks for. */
function serveTables(): string[] {
  const asked: string[] = [];
  server.use(
    http.get("*/locales/:language/translation.json", ({ request, params }) => {
      asked.push(new URL(request.url).pathname);
      const table = TABLES[String(params.language)];
      return table ? HttpResponse.json(table) : HttpResponse.json({}, { status: 404 });
    }),
  );
  return asked;
}

/** The table the page's inline snippet asks for before the entry loads. */
function preloadedTable(): string | null {
  new Function(translationPreloadSnippet())();
  const link = document.head.querySelector<HTMLLinkElement>("link[rel=preload]");
  return link && link.as === "fetch" && link.crossOrigin === "anonymous" ? new URL(link.href).pathname : null;
}

afterEach(() => {
  document.head.innerHTML = "";
  document.documentElement.removeAttribute("lang");
  document.cookie = "i18next=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/";
});

describe("language tags", () => {
  it.each([
    [" pt_br ", "pt-BR", "pt-BR"],
    ["PT_br", "pt-BR", "pt-BR"],
    ["pt", "pt", "pt-BR"],
    ["pt-PT", "pt-PT", "pt-BR"],
    ["en_US", "en-US", "en"],
    ["EN", "EN", "en"],
    ["login", "login", null],
    ["", "", null],
    [null, "", null],
  ])("%j is stored as %j and speaks %j", (tag, stored, supported) => {
    expect(normaliseLanguageTag(tag)).toBe(stored);
    expect(supportedLanguageOf(tag)).toBe(supported);
  });

  it.each([
    ["pt", "Português (BR)", "PT"],
    ["en-US", "English", "EN"],
  ])("labels %s as %s (%s)", (tag, label, short) => {
    expect(languageLabel(tag)).toEqual({ label, short });
  });

  it("asks only for the two tables, whatever the tag", () => {
    expect(["pt-BR", "pt", "en", "en-US", "login", "../../etc"].map((tag) => translationTablePath([tag]))).toEqual([
      "/locales/pt-BR/translation.json",
      "/locales/pt-BR/translation.json",
      "/locales/en/translation.json",
      "/locales/en/translation.json",
      "/locales/pt-BR/translation.json",
      "/locales/pt-BR/translation.json",
    ]);
  });
});

describe("set-up", () => {
  it.each([
    ["the stored preference, with an underscore", { stored: "PT_br", lang: "en" }, "pt-BR"],
    ["the stored preference, regional", { stored: "en-US" }, "en"],
    ["the stored preference, language only", { stored: "pt", lang: "en" }, "pt-BR"],
    ["a cookie", { cookie: "en" }, "en"],
    ["the document's language", { lang: "en" }, "en"],
    ["a language path", { path: "/en/precos" }, "en"],
    ["a page path, which is no language", { path: "/login" }, "pt-BR"],
    ["an unknown stored language", { stored: "fr", path: "/login" }, "pt-BR"],
  ])("takes %s, and the early request asks for the same table", async (_case, { stored, cookie, lang, path }: Record<string, string | undefined>, expected) => {
    if (stored) window.localStorage.setItem("preferredLanguage", stored);
    if (cookie) document.cookie = `i18next=${cookie}; path=/`;
    if (lang) document.documentElement.setAttribute("lang", lang);
    if (path) window.history.replaceState(null, "", path);
    const preloaded = preloadedTable();
    const asked = serveTables();
    const instance = i18next.createInstance();

    await setUpTranslations(instance);

    expect(instance.language).toBe(expected);
    expect(instance.t("save")).toBe(TABLES[expected]?.save);
    expect(asked.every((address) => address === "/locales/pt-BR/translation.json" || address === "/locales/en/translation.json")).toBe(true);
    expect(asked).toContain(`/locales/${expected}/translation.json`);
    expect(preloaded).toBe(`/locales/${expected}/translation.json`);
    expect(window.localStorage.getItem("preferredLanguage")).toBe(expected);
  });

  it("switching to an unsupported tag speaks Portuguese and asks for no other table", async () => {
    const asked = serveTables();
    const instance = i18next.createInstance();
    await setUpTranslations(instance);
    await instance.changeLanguage("es-AR");
    expect(instance.language).toBe("pt-BR");
    expect(new Set(asked)).toEqual(new Set(["/locales/pt-BR/translation.json"]));
  });
});
