// Build steps of the page frame: the tag-manager snippet and its no-script frame (settings from
// Vite's environment; both only when a container id is set), the order of the module preloads in
// index.html, the manifest link, and the universal-links association file.
import type { HtmlTagDescriptor, Plugin } from "vite";
import { shellBridgeGlobal, shellInterfaceGlobal } from "../src/core/shell/bridge";
import { FALLBACK_LANGUAGE, PREFERRED_LANGUAGE_KEY, SUPPORTED_LANGUAGES, translationTablePath } from "../src/core/i18n/languages";
import { LIBRARY_CHUNKS } from "./library-chunks";

export interface StaticSiteSettings {
  tagManagerOrigin: string;
  tagManagerContainerId: string;
  tagManagerLayer: string;
  appleTeamId: string;
  bundleIdentifier: string;
}

export const DEFAULT_SETTINGS: StaticSiteSettings = {
  tagManagerOrigin: "https://www.googletagmanager.com",
  // None: the page loads no tag manager (the stand-in and test builds set none).
  tagManagerContainerId: "",
  tagManagerLayer: "dataLayer",
  appleTeamId: "OXELTEAM01",
  bundleIdentifier: "com.oxel.client",
};

const ENV_NAMES: Record<keyof StaticSiteSettings, string> = {
  tagManagerOrigin: "VITE_TAG_MANAGER_ORIGIN",
  tagManagerContainerId: "VITE_TAG_MANAGER_ID",
  tagManagerLayer: "VITE_TAG_MANAGER_LAYER",
  appleTeamId: "VITE_APPLE_TEAM_ID",
  bundleIdentifier: "VITE_BUNDLE_IDENTIFIER",
};

export const ASSOCIATION_FILE = ".well-known/apple-app-site-association";
const UNIVERSAL_LINK_PATHS = ["/c/*", "/e/*", "/t/*", "/f/*"];

export function settingsFrom(env: Record<string, string | undefined>): StaticSiteSettings {
  const settings = { ...DEFAULT_SETTINGS };
  for (const [field, envName] of Object.entries(ENV_NAMES) as [keyof StaticSiteSettings, string][]) {
    const value = env[envName]?.trim();
    if (value) settings[field] = value;
  }
  if (!/^[A-Za-z_$][\w$]*$/.test(settings.tagManagerLayer)) {
    throw new Error(`${ENV_NAMES.tagManagerLayer} must be a JavaScript identifier`);
  }
  // https, or plain http on this machine for tests against a local stand-in
  if (!/^(https:\/\/[^/?#]+|http:\/\/(localhost|127\.0\.0\.1)(:\d+)?)$/.test(settings.tagManagerOrigin)) {
    throw new Error(`${ENV_NAMES.tagManagerOrigin} must be an https origin (or a loopback http one) without a path`);
  }
  return settings;
}

// The snippet defines the data layer, records the start and loads the tag manager's script
// asynchronously before the document's first script. Inside the desktop shell (its bridge
// is injected before any script of the page) it does nothing: the tag manager runs code
// configured elsewhere, which has no place beside the bridge.
export function tagManagerSnippet({ tagManagerOrigin, tagManagerContainerId, tagManagerLayer }: StaticSiteSettings): string {
  const args = [tagManagerLayer, tagManagerContainerId].map((value) => JSON.stringify(value).replaceAll("<", "\\u003c"));
  const scriptBase = JSON.stringify(`${tagManagerOrigin}/gtm.js?id=`);
  return [
    `(function(w,d,s,l,i){if('${shellBridgeGlobal}' in w||'${shellInterfaceGlobal}' in w)return;`,
    "w[l]=w[l]||[];w[l].push({'gtm.start':new Date().getTime(),event:'gtm.js'});",
    "var f=d.getElementsByTagName(s)[0],j=d.createElement(s),dl=l!='dataLayer'?'&l='+l:'';",
    `j.async=true;j.src=${scriptBase}+encodeURIComponent(i)+dl;f.parentNode.insertBefore(j,f);`,
    `})(window,document,'script',${args.join(",")});`,
  ].join("");
}

// Asks for the translation table while the entry's modules load (the page draws nothing before it
// has the table), choosing it as the page's language detector will: the stored choice, the
// cookie, the document's language, the path's first segment, in that order, the first one that
// names a supported language (by its primary subtag); else the fallback. The loader's own
// request then takes the answer.
export function translationPreloadSnippet(): string {
  const tables = Object.fromEntries(SUPPORTED_LANGUAGES.map((language) => [language.toLowerCase().split("-")[0], translationTablePath([language])]));
  return [
    "(function(d,l){var s;try{s=localStorage.getItem(" + JSON.stringify(PREFERRED_LANGUAGE_KEY) + ")}catch(e){}",
    "var tags=[s,(d.cookie.match(/(?:^|;\\s*)i18next=([^;]*)/)||[])[1],d.documentElement.lang,(l.pathname.match(/\\/([a-zA-Z-]*)/)||[])[1]];",
    `var tables=${JSON.stringify(tables)},href=${JSON.stringify(translationTablePath([FALLBACK_LANGUAGE]))};`,
    "for(var i=0;i<tags.length;i++){var p=String(tags[i]||'').trim().replace(/_/g,'-').toLowerCase().split('-')[0];",
    "if(Object.prototype.hasOwnProperty.call(tables,p)){href=tables[p];break}}",
    "var link=d.createElement('link');link.rel='preload';link.as='fetch';link.crossOrigin='anonymous';link.href=href;d.head.appendChild(link);",
    "})(document,location);",
  ].join("");
}

export function tagManagerFrameSource({ tagManagerOrigin, tagManagerContainerId }: StaticSiteSettings): string {
  return `${tagManagerOrigin}/ns.html?id=${encodeURIComponent(tagManagerContainerId)}`;
}

const escapeAttribute = (value: string) => value.replaceAll("&", "&amp;").replaceAll('"', "&quot;").replaceAll("<", "&lt;");

/** index.html with its marks filled in: the tag manager's snippet and frame only with a container id. */
export function fillPageMarks(html: string, settings: StaticSiteSettings): string {
  const tagManager = settings.tagManagerContainerId !== "";
  const frame = `<noscript><iframe src="${escapeAttribute(tagManagerFrameSource(settings))}" height="0" width="0" style="display:none;visibility:hidden"></iframe></noscript>`;
  let page = html.replace("<!--translation-preload-->", `<script>${translationPreloadSnippet()}</script>`);
  page = fillMark(page, "tag-manager", tagManager ? `<script>${tagManagerSnippet(settings)}</script>` : "");
  return fillMark(page, "tag-manager-frame", tagManager ? frame : "");
}

// The mark's comment becomes the content; with none, its line goes.
function fillMark(html: string, mark: string, content: string): string {
  const comment = `<!--${mark}-->`;
  return content ? html.replace(comment, content) : html.replace(new RegExp(`[ \\t]*${comment}\\n?`), "");
}

export function associationFile({ appleTeamId, bundleIdentifier }: StaticSiteSettings): string {
  const details = [{ appIDs: [`${appleTeamId}.${bundleIdentifier}`], components: UNIVERSAL_LINK_PATHS.map((path) => ({ "/": path })) }];
  return `${JSON.stringify({ applinks: { details } }, null, 2)}\n`;
}

// Puts the module preloads in the order of LIBRARY_CHUNKS; everything else in the head keeps its
// place.
export function orderHeadLinks(html: string): string {
  const names = LIBRARY_CHUNKS.map((chunk) => chunk.name);
  const rank = (line: string) => {
    const index = names.findIndex((name) => line.includes(`/assets/${name}-`));
    return index === -1 ? names.length : index;
  };
  const lines = html.split("\n");
  const slots = lines.flatMap((line, index) => (line.includes('<link rel="modulepreload"') ? [index] : []));
  const sorted = slots.map((index) => lines[index] ?? "").sort((a, b) => rank(a) - rank(b));
  slots.forEach((slot, position) => (lines[slot] = sorted[position] ?? ""));
  return lines.join("\n");
}

export function staticSite(): Plugin {
  let settings = DEFAULT_SETTINGS;
  return {
    name: "oxel-static-site",
    configResolved(config) {
      settings = settingsFrom(config.env);
    },
    transformIndexHtml: {
      order: "post",
      handler(html) {
        const page = fillPageMarks(html, settings);
        const manifest: HtmlTagDescriptor = {
          tag: "link",
          attrs: { rel: "manifest", href: "/manifest.webmanifest" },
          injectTo: "head",
        };
        return { html: orderHeadLinks(page), tags: [manifest] };
      },
    },
    generateBundle() {
      this.emitFile({ type: "asset", fileName: ASSOCIATION_FILE, source: associationFile(settings) });
    },
  };
}
