/// <reference types="vite/client" />

// Build-time settings; every one is optional and falls back to the service's default.
interface ImportMetaEnv {
  readonly VITE_PUBLIC_ORIGIN?: string;
  readonly VITE_API_BASE_URL?: string;
  readonly VITE_BILLING_API_BASE_URL?: string;
  readonly VITE_REALTIME_HOST?: string;
  readonly VITE_REALTIME_PORT?: string;
  readonly VITE_REALTIME_TLS?: string;
  readonly VITE_REALTIME_APP_KEY?: string;
  readonly VITE_REALTIME_CLUSTER?: string;
  readonly VITE_IMAGE_HOST_URL?: string;
  readonly VITE_OBJECT_STORAGE_URL?: string;
  readonly VITE_GENERATED_AVATAR_HOSTS?: string;
  readonly VITE_GOOGLE_AUTH_URL?: string;
  readonly VITE_GOOGLE_CLIENT_ID_DESKTOP?: string;
  readonly VITE_GOOGLE_CLIENT_ID_WEB?: string;
  readonly VITE_ADS_TAG_SCRIPT_URL?: string;
  readonly VITE_ADS_CONVERSION_TARGET?: string;
  readonly VITE_PAYMENT_SCRIPT_URL?: string;
  readonly VITE_SUPPORT_WIDGET_ORIGIN?: string;
  readonly VITE_SUPPORT_WIDGET_ID?: string;
  readonly VITE_SUPPORT_WIDGET_GLOBAL?: string;
  readonly VITE_TERMS_URL?: string;
  readonly VITE_HELP_CENTER_URL?: string;
  readonly VITE_DESKTOP_DOWNLOAD_URL?: string;
  readonly VITE_SUPPORT_EMAIL?: string;
  readonly VITE_KNOWLEDGE_BASE_URL?: string;
  readonly VITE_PRIVACY_URL?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
