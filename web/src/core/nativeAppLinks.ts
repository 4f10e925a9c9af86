// Links of well-known services turned into links of their desktop applications, so that
// inside the desktop client a meeting or a channel opens in its own application.

type NativeLinkRule = (url: URL) => string | null;

// Applied after a leading "www." is removed, so "www.figma.com" is already "figma.com".
const HOST_ALIASES = new Map([
  ["spotify.com", "open.spotify.com"],
  ["slack.com", "app.slack.com"],
]);

const PHONE = /^\d{6,15}$/;
const ZOOM_MEETING = /\/j\/(\d+)/;
const GITHUB_REPOSITORY = /^\/([^/]+)\/([^/]+?)(?:\.git)?\/?$/;
const GITHUB_RESERVED_OWNERS = new Set([
  "settings", "marketplace", "orgs", "organizations", "notifications", "explore", "topics", "sponsors",
  "new", "login", "join", "pricing", "features", "about", "dashboard", "search", "apps", "codespaces",
  "pulls", "issues", "stars", "watching", "account", "enterprise", "collections", "events", "trending",
]);

const pathWithoutSlash = (url: URL) => url.pathname.replace(/^\//, "");
const segments = (url: URL) => url.pathname.split("/").filter(Boolean);

function whatsAppSend(phone: string | null | undefined, text: string | null): string | null {
  if (!phone || !PHONE.test(phone)) return null;
  return `whatsapp://send?phone=${phone}${text ? `&text=${encodeURIComponent(text)}` : ""}`;
}

const RULES: Record<string, NativeLinkRule> = {
  "open.spotify.com": (url) => `spotify:${segments(url).join(":")}`,
  "figma.com": (url) => `figma://${pathWithoutSlash(url)}${url.search}`,
  "notion.so": (url) => `notion://notion.so${url.pathname}${url.search}`,
  "app.slack.com": (url) => `slack://${pathWithoutSlash(url)}${url.search}`,
  "discord.com": (url) => (url.pathname.startsWith("/channels/") ? `discord://discordapp.com${url.pathname}` : null),
  "t.me": (url) => {
    const [name] = segments(url);
    return name ? `tg://resolve?domain=${name}` : null;
  },
  "zoom.us": (url) => {
    const meeting = ZOOM_MEETING.exec(url.pathname)?.[1];
    if (!meeting) return null;
    const password = url.searchParams.get("pwd");
    return `zoommtg://zoom.us/join?confno=${meeting}${password ? `&pwd=${encodeURIComponent(password)}` : ""}`;
  },
  "teams.microsoft.com": (url) => `msteams:/${url.pathname}${url.search}`,
  "maps.apple.com": (url) => `maps://${url.search}`,
  "music.apple.com": (url) => `itmss://music.apple.com${url.pathname}${url.search}`,
  "wa.me": (url) => whatsAppSend(segments(url)[0], url.searchParams.get("text")),
  "api.whatsapp.com": (url) =>
    /^\/send\/?$/.test(url.pathname) ? whatsAppSend(url.searchParams.get("phone"), url.searchParams.get("text")) : null,
  "signal.me": (url) => (url.hash ? `sgnl://signal.me${url.pathname}${url.hash}` : null),
  "github.com": (url) => {
    const [, owner, repository] = GITHUB_REPOSITORY.exec(url.pathname) ?? [];
    if (!owner || !repository || GITHUB_RESERVED_OWNERS.has(owner.toLowerCase())) return null;
    return `x-github-client://openRepo/https://github.com/${owner}/${repository}`;
  },
  "app.asana.com": (url) => `asanadesktop:///app${url.pathname}${url.search}`,
  "app.clickup.com": (url) => {
    const path = pathWithoutSlash(url);
    return path ? `clickup://${path}${url.search}` : null;
  },
};
const RULE_BY_HOST = new Map(Object.entries(RULES));

function serviceHost(host: string): string {
  const bare = host.toLowerCase().replace(/^www\./, "");
  return HOST_ALIASES.get(bare) ?? bare;
}

/** The link of the service's desktop application for a web link, or null when there is none. */
export function toNativeAppUrl(url: URL): string | null {
  if (url.protocol !== "http:" && url.protocol !== "https:") return null;
  const rule = RULE_BY_HOST.get(serviceHost(url.host));
  if (!rule) return null;
  try {
    return rule(url);
  } catch {
    return null;
  }
}
