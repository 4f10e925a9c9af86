// The console's HTTP client: the API server, JSON, no time-out, no cookies and no scope
// headers, and the console's token as its only token. A 401 ends the console's session
// through the handler its provider registers; the users' session never hears of it.

import axios, { isAxiosError, type AxiosInstance, type AxiosResponse, type InternalAxiosRequestConfig } from "axios";
import type { RequestOptions } from "../core/http/HttpClient";
import { settings } from "../core/settings";
import { clearStoredAdminSession, readAdminToken } from "./session/adminSessionStore";

export type UnauthorizedHandler = () => void;

export class AdminHttpClient {
  private readonly instance: AxiosInstance;
  private onUnauthorized: UnauthorizedHandler = () => undefined;

  constructor(baseUrl: string) {
    this.instance = axios.create({
      baseURL: baseUrl,
      timeout: 0,
      withCredentials: false,
      headers: { "Content-Type": "application/json", Accept: "application/json" },
    });
    this.instance.interceptors.request.use(withAdminToken);
    this.instance.interceptors.response.use(undefined, (error: unknown) => this.handleFailure(error));
  }

  get<T = unknown>(path: string, options?: RequestOptions): Promise<AxiosResponse<T>> {
    return this.instance.get<T>(path, options);
  }

  post<T = unknown>(path: string, body?: unknown, options?: RequestOptions): Promise<AxiosResponse<T>> {
    return this.instance.post<T>(path, body, options);
  }

  patch<T = unknown>(path: string, body?: unknown, options?: RequestOptions): Promise<AxiosResponse<T>> {
    return this.instance.patch<T>(path, body, options);
  }

  delete<T = unknown>(path: string, options?: RequestOptions): Promise<AxiosResponse<T>> {
    return this.instance.delete<T>(path, options);
  }

  setOnUnauthorized(handler: UnauthorizedHandler): void {
    this.onUnauthorized = handler;
  }

  private handleFailure(error: unknown): Promise<never> {
    // The failure travels on to queries and error reports: without the token.
    if (isAxiosError(error)) error.config?.headers.delete("Authorization");
    if (isAxiosError(error) && error.response?.status === 401) {
      clearStoredAdminSession();
      this.onUnauthorized();
    }
    return Promise.reject(error);
  }
}

/** The console's bearer replaces any "Authorization" a caller gave; without one none is sent. */
function withAdminToken(config: InternalAxiosRequestConfig): InternalAxiosRequestConfig {
  const token = readAdminToken();
  config.headers.delete("Authorization");
  if (token) config.headers.set("Authorization", `Bearer ${token}`);
  return config;
}

export const adminHttpClient = new AdminHttpClient(settings.api_base_url);
