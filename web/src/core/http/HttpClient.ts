// One client per server. Adds the bearer token, the realtime socket id and the tab's
// scope headers to every request, reacts to expired sessions and plan answers, and tells
// the network state whether the service answered.

import axios, {
  isAxiosError,
  type AxiosInstance,
  type AxiosRequestConfig,
  type AxiosResponse,
  type InternalAxiosRequestConfig,
} from "axios";
import { reportNetworkFailure, reportServiceAnswer } from "../networkState";
import { currentSocketId } from "../realtimeSocketId";
import { reportError } from "../reportError";
import { readStoredToken } from "../session/storedSession";
import { toast } from "../../kit/toast";
import { isHeaderSafe } from "./headerValue";
import { openPlanLimitDialogOnLimit, redirectWhenPlanRequired } from "./planAnswers";
import { isScopeHeaderExempt, resolveRequestPath } from "./requestPath";
import { resolveTabScope } from "./tabScope";

const TIMEOUT_MS = 1_800_000;
const SESSION_EXPIRED = "Sessão expirada. Fazendo logout...";

export type RequestOptions = Pick<
  AxiosRequestConfig,
  "params" | "data" | "headers" | "withCredentials" | "signal" | "onUploadProgress" | "onDownloadProgress" | "responseType"
>;

export type LogoutHandler = () => void;

export class HttpClient {
  private readonly instance: AxiosInstance;
  private readonly baseUrl: string;
  private readonly skipScopeHeaders: boolean;
  private logoutHandler: LogoutHandler = () => undefined;

  constructor(baseUrl: string, skipScopeHeaders = false, withCredentials = true) {
    this.baseUrl = baseUrl;
    this.skipScopeHeaders = skipScopeHeaders;
    this.instance = axios.create({
      baseURL: baseUrl,
      withCredentials,
      timeout: TIMEOUT_MS,
      headers: { "Content-Type": "application/json" },
    });
    this.instance.interceptors.request.use((config) => this.prepareRequest(config));
    this.instance.interceptors.response.use(
      (response) => {
        reportServiceAnswer();
        return response;
      },
      (error: unknown) => this.handleFailure(error),
    );
  }

  get<T = unknown>(path: string, options?: RequestOptions): Promise<AxiosResponse<T>> {
    return this.instance.get<T>(path, options);
  }

  post<T = unknown>(path: string, body?: unknown, options?: RequestOptions): Promise<AxiosResponse<T>> {
    return this.instance.post<T>(path, body, options);
  }

  put<T = unknown>(path: string, body?: unknown, options?: RequestOptions): Promise<AxiosResponse<T>> {
    return this.instance.put<T>(path, body, options);
  }

  patch<T = unknown>(path: string, body?: unknown, options?: RequestOptions): Promise<AxiosResponse<T>> {
    return this.instance.patch<T>(path, body, options);
  }

  delete<T = unknown>(path: string, options?: RequestOptions): Promise<AxiosResponse<T>> {
    return this.instance.delete<T>(path, options);
  }

  setLogoutHandler(handler: LogoutHandler): void {
    this.logoutHandler = handler;
  }

  private prepareRequest(config: InternalAxiosRequestConfig): InternalAxiosRequestConfig {
    const { headers } = config;
    const token = readStoredToken();
    if (token && !headers.has("Authorization")) headers.set("Authorization", `Bearer ${token}`);

    const socketId = currentSocketId();
    if (socketId && !headers.has("X-Socket-ID")) headers.set("X-Socket-ID", socketId);

    const authenticated = token !== null || headers.has("Authorization");
    if (this.skipScopeHeaders || !authenticated) return config;
    if (isScopeHeaderExempt(resolveRequestPath(config.url ?? "", this.baseUrl))) return config;

    const scope = resolveTabScope();
    setScopeHeader(headers, "X-Enterprise-Id", scope.enterpriseUuid);
    setScopeHeader(headers, "X-Environment-Id", scope.environmentUuid);
    return config;
  }

  private handleFailure(error: unknown): Promise<never> {
    reportReach(error);
    if (isAxiosError(error) && error.response) {
      openPlanLimitDialogOnLimit(error);
      redirectWhenPlanRequired(error, resolveRequestPath(error.config?.url ?? "", this.baseUrl));
      this.endExpiredSession(error.response.status, error.config?.url ?? "", error.config?.headers?.get("Authorization"));
    }
    reportError.http(error);
    return Promise.reject(error);
  }

  /** Ends the stored session on a 401 to a request that carried it: an answer to one sent under
   * no session or an earlier one (a sign-in happened meanwhile) says nothing about this one. */
  private endExpiredSession(status: number, url: string, sentAuthorization: unknown): void {
    const isAuthPath = (url.startsWith("/") ? url : `/${url}`).includes("/auth");
    const token = readStoredToken();
    if (status !== 401 || isAuthPath || token === null || sentAuthorization !== `Bearer ${token}`) return;
    toast.error(SESSION_EXPIRED);
    this.logoutHandler();
  }
}

/** An answer of any status proves the service reachable; no answer, unless the caller cancelled, is a network failure. */
function reportReach(error: unknown): void {
  if (!isAxiosError(error) || error.code === "ERR_CANCELED") return;
  if (error.response) reportServiceAnswer();
  else reportNetworkFailure();
}

/** Sets a scope header unless the caller passed one (even empty) or the value cannot travel in a header. */
function setScopeHeader(headers: InternalAxiosRequestConfig["headers"], name: string, value: string | null): void {
  if (value === null || headers.has(name) || !isHeaderSafe(value)) return;
  headers.set(name, value);
}
