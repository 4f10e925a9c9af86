// Server addresses and service keys, fixed when the page is built (Vite environment
// variables). Each falls back to the production service's value; the test and stand-in
// modes override them in web/.env.<mode>.

import { configureImageHosts } from "../kit/identity/personIdentity";

const env = import.meta.env;

function text(value: string | undefined, fallback: string): string {
  const trimmed = value?.trim();
  return trimmed ? trimmed : fallback;
}

function address(value: string | undefined, fallback: string): string {
  return text(value, fallback).replace(/\/+$/, "");
}

function port(value: string | undefined, fallback: number): number {
  const parsed = Number(value);
  return Number.isInteger(parsed) && parsed > 0 && parsed < 65536 ? parsed : fallback;
}

function flag(value: string | undefined, fallback: boolean): boolean {
  if (value === "true") return true;
  if (value === "false") return false;
  return fallback;
}

const SCRIPT_ORIGIN = /^(https:\/\/[^/?#@\s]+|http:\/\/(localhost|127\.0\.0\.1)(:\d+)?)$/;

/** Whether outside scripts may load from `origin`: https, or plain http on this machine for tests against a local stand-in. */
export function isScriptOrigin(origin: string): boolean {
  return SCRIPT_ORIGIN.test(origin);
}

/** A script's address (without query) on an origin scripts may load from; else none (""). */
export function scriptAddress(value: string | undefined, fallback: string): string {
  const chosen = address(value, fallback);
  const origin = /^[a-z]+:\/\/[^/?#]*/i.exec(chosen)?.[0] ?? "";
  return isScriptOrigin(origin) && /^(\/[^?#]*)?$/.test(chosen.slice(origin.length)) ? chosen : "";
}

function hostList(value: string | undefined, fallback: string[]): readonly string[] {
  const hosts = (value ?? "")
    .split(",")
    .map((host) => host.trim().toLowerCase())
    .filter(Boolean);
  return Object.freeze(hosts.length > 0 ? hosts : fallback);
}

export const appVersion = "1.0.50";

export const settings = Object.freeze({
  /** Public address of the web application, without trailing "/". */
  public_origin: address(env.VITE_PUBLIC_ORIGIN, "https://app.oxel.app"),
  /** API server; the path ends in "/api". Also used by the admin console and channel authorisation. */
  api_base_url: address(env.VITE_API_BASE_URL, "https://api.oxel.app/api"),
  /** Billing server; the path ends in "/api". */
  billing_api_base_url: address(env.VITE_BILLING_API_BASE_URL, "https://billing.oxel.app/api"),
  realtime_host: text(env.VITE_REALTIME_HOST, "ws.oxel.app"),
  realtime_port: port(env.VITE_REALTIME_PORT, 443),
  realtime_tls: flag(env.VITE_REALTIME_TLS, true),
  realtime_app_key: text(env.VITE_REALTIME_APP_KEY, ""),
  realtime_cluster: text(env.VITE_REALTIME_CLUSTER, "mt1"),
  image_host_url: address(env.VITE_IMAGE_HOST_URL, "https://images.oxel.app"),
  object_storage_url: address(env.VITE_OBJECT_STORAGE_URL, "https://storage.oxel.app"),
  /** Hosts of generated-avatar services: a photo address naming one of them is no photo. */
  generated_avatar_hosts: hostList(env.VITE_GENERATED_AVATAR_HOSTS, ["ui-avatars.com", "api.dicebear.com", "robohash.org"]),
  /** Google's OAuth 2.0 authorisation endpoint (the sign-in with Google). */
  google_auth_url: address(env.VITE_GOOGLE_AUTH_URL, "https://accounts.google.com/o/oauth2/v2/auth"),
  /** OAuth client id of the desktop client (a public client: PKCE, no secret). */
  google_client_id_desktop: text(env.VITE_GOOGLE_CLIENT_ID_DESKTOP, "oxel-desktop.apps.googleusercontent.com"),
  /** OAuth client id of the browser build; none means no Google sign-in in the browser. */
  google_client_id_web: text(env.VITE_GOOGLE_CLIENT_ID_WEB, ""),
  /** The support widget's origin and id; with either empty no widget is loaded. */
  support_widget_origin: address(env.VITE_SUPPORT_WIDGET_ORIGIN, ""),
  support_widget_id: text(env.VITE_SUPPORT_WIDGET_ID, ""),
  /** The global object the support widget reads its context from. */
  support_widget_global: text(env.VITE_SUPPORT_WIDGET_GLOBAL, "SupportWidget"),
  /** The ads tag's script; only https (or loopback http) loads. */
  ads_tag_script_url: scriptAddress(env.VITE_ADS_TAG_SCRIPT_URL, "https://www.googletagmanager.com/gtag/js"),
  /** The payment provider's browser script; empty by default, and only https (or loopback http) loads. */
  payment_script_url: scriptAddress(env.VITE_PAYMENT_SCRIPT_URL, ""),
  /** The ads tag's sign-up conversion ("<tag id>/<label>"); none sends nothing. */
  ads_conversion_target: text(env.VITE_ADS_CONVERSION_TARGET, ""),
  terms_url: address(env.VITE_TERMS_URL, "https://oxel.app/termos"),
  privacy_url: address(env.VITE_PRIVACY_URL, "https://oxel.app/privacidade"),
  /** The external help centre, linked from the phone sidebar's header. */
  help_center_url: address(env.VITE_HELP_CENTER_URL, "https://oxel.app/ajuda"),
  /** The desktop client's download page, offered to browser users who do not run it. */
  desktop_download_url: address(env.VITE_DESKTOP_DOWNLOAD_URL, "https://oxel.app/download"),
  /** The support team's e-mail address, offered on the help page. */
  support_email: text(env.VITE_SUPPORT_EMAIL, "suporte@oxel.app"),
  /** The knowledge base of articles and tutorials, linked from the help page. */
  knowledge_base_url: address(env.VITE_KNOWLEDGE_BASE_URL, "https://oxel.app/base-de-conhecimento"),
});

/** Gives the interface kit what it takes from these settings: the image host of photos. */
export function configureKit(): void {
  configureImageHosts({ imageHostUrl: settings.image_host_url, generatedAvatarHosts: settings.generated_avatar_hosts });
}
