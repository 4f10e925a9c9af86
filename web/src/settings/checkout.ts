// Starting a plan purchase on the billing server for an enterprise (the given one, else
// the tab's current one).

import { billingClient } from "../core/http/clients";
import { resolveTabScope } from "../core/http/tabScope";
import { readHttpFailure } from "../core/http/httpFailure";

export interface CheckoutRequest {
  planId: number | string;
  interval: "month" | "year";
  coin: "brl" | "usd";
  enterpriseUuid?: string;
}

export interface CheckoutAnswer {
  /** Embedded checkout: the client secret and publishable key of the payment provider. */
  client_secret?: string;
  publishable_key?: string;
  /** True when no payment was needed and the plan is already set. */
  skiped_stripe?: boolean;
  /** An address to open. */
  checkout?: { url?: string } | null;
  success_url?: string;
  [field: string]: unknown;
}

export interface CheckoutFailure {
  status: number;
  message: string;
  errors: unknown;
}

export async function checkout({ planId, interval, coin, enterpriseUuid }: CheckoutRequest): Promise<CheckoutAnswer> {
  const enterprise = enterpriseUuid || resolveTabScope().enterpriseUuid;
  try {
    const { data } = await billingClient.post<{ data?: CheckoutAnswer }>(
      "/checkout",
      { plan_id: planId, interval, ui_mode: "embedded", coin },
      { headers: enterprise ? { "X-Enterprise-Id": enterprise } : undefined },
    );
    return data?.data ?? {};
  } catch (failure) {
    const { status, message, body } = readHttpFailure(failure, { failureText: false });
    throw { status, message, errors: body?.errors } satisfies CheckoutFailure;
  }
}
