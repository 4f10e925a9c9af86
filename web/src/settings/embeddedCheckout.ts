// The payment provider's embedded checkout for other areas: the client of a publishable
// key and the form that renders the checkout of a client secret.

export { EmbeddedCheckoutForm } from "./billing/EmbeddedCheckoutForm";
export { paymentClient, type PaymentClient } from "./billing/paymentClient";
