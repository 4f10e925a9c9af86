import { settings } from "../settings";
import { HttpClient } from "./HttpClient";

/** The API server: scope headers on, cookies on cross-origin requests. */
export const apiClient = new HttpClient(settings.api_base_url, false, true);

/** The billing server: no scope headers, no cookies. */
export const billingClient = new HttpClient(settings.billing_api_base_url, true, false);
